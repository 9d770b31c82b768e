/*
 * Builds the text: the quoted command, a blank line, then the reason with a full stop added.
 */
#include "core/launch/cannot_start_message.h"

namespace tavilune {

std::string cannot_start_message(const std::string& command, const std::string& reason) {
    return "\"" + command + "\" cannot be started.\n\n" + reason + ".";
}

}  // namespace tavilune
