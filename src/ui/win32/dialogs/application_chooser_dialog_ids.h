#pragma once

// The template and control ids of the dialog; the resource compiler reads this file too.
#define APPLICATION_CHOOSER_DIALOG 400
#define APPLICATION_CHOOSER_FIND_LABEL 401
#define APPLICATION_CHOOSER_FIND_FIELD 402
#define APPLICATION_CHOOSER_LIST 403
