#pragma once

// The template and control ids of the dialog; the resource compiler reads this file too.
#define PROPERTIES_DIALOG 100
