#pragma once

#include "core/ports/icon_extractor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {

// The files and folders an extraction read, listed or looked for in vain: while none of
// them changes, the same extraction gives the same icon.
using ConsultedFiles = std::vector<std::filesystem::path>;

// An icon service that also tells what each icon depends on.
class ConsultingIconExtractor : public IconExtractor {
public:
    // As extract, and adds to `consulted` every file and folder the icon depends on.
    virtual IconHandle extract_consulting(const std::string& file, int icon_number, ConsultedFiles& consulted) = 0;

    IconHandle extract(const std::string& file, int icon_number) override {
        ConsultedFiles consulted;
        return extract_consulting(file, icon_number, consulted);
    }
};

}  // namespace tavilune
