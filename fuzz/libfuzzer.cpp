// The libFuzzer entry for the target named by FUZZ_TARGET at compile time.
#include <cstring>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTarget* target = [] {
        for (size_t i = 0; i < kFuzzTargetCount; ++i)
            if (std::strcmp(kFuzzTargets[i].name, FUZZ_TARGET) == 0) return &kFuzzTargets[i];
        return &kFuzzTargets[0];
    }();
    target->run(data, size);
    return 0;
}
