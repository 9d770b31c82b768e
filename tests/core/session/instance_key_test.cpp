/*
 * Checks how a settings folder's resolved path becomes one canonical key path and a 64-bit key,
 * under POSIX or Windows path rules, and that the key prints as fixed-width hex. PathRules holds
 * the separator characters and, for Windows, a case-folding function. key_path applies those
 * rules. instance_key must give equal keys for spellings that key_path makes equal, and different
 * keys for the other folders tried.
 */
#include "core/session/instance_key.h"

#include "core/icons/ascii_lower_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune {
namespace {

// Only '/' separates here and there is no case folding, so "Me" and "me" stay distinct.
const PathRules posix{"/"};
// ASCII's lower case stands in for the system's.
const PathRules windows{"\\/", ascii_lower_case};

TEST(InstanceKeyTest, EachSpellingOfAFolderBecomesOnePath) {
    const struct {
        const char* what;
        const PathRules& rules;
        std::string resolved;
        std::string path;
    } cases[] = {
        {"a POSIX folder", posix, "/home/me/.config/tavilune", "/home/me/.config/tavilune"},
        {"a trailing '/'", posix, "/home/me/.config/tavilune//", "/home/me/.config/tavilune"},
        {"case kept on POSIX", posix, "/home/Me/Tavilune", "/home/Me/Tavilune"},
        {"a backslash is a name's own on POSIX", posix, "/home/me/a\\b", "/home/me/a\\b"},
        {"the POSIX root", posix, "/", "/"},
        {"a folder made later, joined to its resolved parent", windows, "C:\\Users\\Me\\AppData\\Roaming\\tavilune",
         "c:\\users\\me\\appdata\\roaming\\tavilune"},
        {"the same folder once made", windows, "C:\\users\\me\\AppData\\Roaming\\Tavilune",
         "c:\\users\\me\\appdata\\roaming\\tavilune"},
        {"the separator twice where the parts meet", windows, "C:\\\\Tavilune", "c:\\tavilune"},
        {"either separator", windows, "C:/Users\\Me/Tavilune\\", "c:\\users\\me\\tavilune"},
        {"a drive's root", windows, "C:\\", "c:"},
        {"a network share", windows, "\\\\Server\\Share\\Tavilune\\", "\\\\server\\share\\tavilune"},
    };
    // Trailing and doubled separators are dropped, yet "/" stays "/" while "C:\\" becomes "c:". A
    // leading "\\\\" of a share is kept. Under Windows rules '/' becomes '\\'.
    for (const auto& c : cases) EXPECT_EQ(key_path(c.resolved, c.rules), c.path) << c.what;
}

TEST(InstanceKeyTest, OnePathOneKeyAndOtherFoldersOtherKeys) {
    // Spelled with a doubled separator and different case from the next line's '/'-separated,
    // trailing-slash form.
    const std::uint64_t before_it_is_made = instance_key("C:\\Users\\Me\\AppData\\Roaming\\\\tavilune", windows);
    EXPECT_EQ(instance_key("c:/users/me/appdata/roaming/Tavilune/", windows), before_it_is_made);
    for (const char* other : {"C:\\Users\\Me\\AppData\\Roaming", "C:\\Users\\Me\\AppData\\Roaming\\Tavilune2",
                              "D:\\Users\\Me\\AppData\\Roaming\\Tavilune"})
        EXPECT_NE(instance_key(other, windows), before_it_is_made) << other;
    EXPECT_EQ(instance_key("/home/me/tavilune/", posix), instance_key("/home/me/tavilune", posix));
    // POSIX keeps case, so these two folders get different keys.
    EXPECT_NE(instance_key("/home/me/Tavilune", posix), instance_key("/home/me/tavilune", posix));
}

TEST(InstanceKeyTest, TheKeysTextIsSixteenHexadecimalDigits) {
    // Zero is padded to all sixteen digits, in lower case.
    EXPECT_EQ(key_text(0), "0000000000000000");
    EXPECT_EQ(key_text(0x0123456789abcdefull), "0123456789abcdef");
    EXPECT_EQ(key_text(~0ull), "ffffffffffffffff");
}

}  // namespace
}  // namespace tavilune
