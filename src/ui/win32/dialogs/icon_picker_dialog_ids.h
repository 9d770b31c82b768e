#pragma once

// The template and control ids of the dialog; the resource compiler reads this file too.
#define ICON_PICKER_DIALOG 200
