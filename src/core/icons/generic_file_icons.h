#pragma once

#include "core/model/icon_handle.h"

namespace tavilune {

// What stands for a document, a folder or a web address when no icon theme has an icon of
// its own for it: a page of text, a folder, a globe.
IconImage generic_document_icon(int side);
IconImage generic_folder_icon(int side);
IconImage generic_web_icon(int side);

}  // namespace tavilune
