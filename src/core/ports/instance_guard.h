#pragma once

#include <string>

namespace tavilune {

enum class InstanceClaim {
    first,    // no other bar runs for these settings: this one does, holding them until it ends
    second,   // one runs already and has been asked to come to the front
    refused,  // nothing can tell: starting would risk two bars writing the same files
};

struct ClaimOutcome {
    InstanceClaim claim = InstanceClaim::first;
    std::string reason;  // why, when refused
};

// One running bar per settings folder. The first start holds the folder for as long as it
// runs and brings its bar to the front when a later start for the same folder asks.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    virtual ClaimOutcome claim() = 0;
};

}  // namespace tavilune
