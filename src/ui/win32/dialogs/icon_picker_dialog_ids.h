#pragma once

// The template and control ids of the dialog; the resource compiler reads this file too.
#define ICON_PICKER_DIALOG 200
#define ICON_PICKER_PREVIOUS_PAGE 201
#define ICON_PICKER_STRIP 202
#define ICON_PICKER_NEXT_PAGE 203
#define ICON_PICKER_FILE_LABEL 204
#define ICON_PICKER_FILE_LIST 205
#define ICON_PICKER_DRIVE_LABEL 206
#define ICON_PICKER_DRIVE_LIST 207
#define ICON_PICKER_FOLDER_LABEL 208
#define ICON_PICKER_FOLDER_LIST 209
