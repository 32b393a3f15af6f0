// Runs one fuzz target over seed files and deterministic mutations of each: every prefix at a
// spread of lengths, single-byte changes at a stride, and the header bytes set to extremes.
//
//   fuzz_replay TARGET FILE...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/targets.h"

namespace {

std::vector<uint8_t> Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Mutations(const FuzzTarget& t, const std::vector<uint8_t>& seed) {
    t.run(seed.data(), seed.size());
    for (size_t n = 0; n < seed.size(); n = n < 64 ? n + 1 : n + n / 8) {
        std::vector<uint8_t> prefix(seed.begin(),
                                    seed.begin() + n);  // exact size: ASan sees overreads
        t.run(prefix.data(), prefix.size());
    }
    size_t stride = seed.size() / 512 + 1;
    for (size_t i = 0; i < seed.size(); i += (i < 128 ? 1 : stride)) {
        for (uint8_t v : {0x00, 0x7F, 0x80, 0xFF}) {
            std::vector<uint8_t> m = seed;
            m[i] = v;
            t.run(m.data(), m.size());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE...\n");
        return 2;
    }
    for (size_t i = 0; i < kFuzzTargetCount; ++i) {
        if (std::strcmp(kFuzzTargets[i].name, argv[1]) != 0) continue;
        for (int f = 2; f < argc; ++f) {
            std::vector<uint8_t> seed = Read(argv[f]);
            if (seed.empty()) {
                std::fprintf(stderr, "fuzz_replay: cannot read seed '%s'\n", argv[f]);
                return 2;
            }
            Mutations(kFuzzTargets[i], seed);
        }
        std::printf("%s: %d seeds replayed\n", argv[1], argc - 2);
        return 0;
    }
    std::fprintf(stderr, "fuzz_replay: no target '%s'\n", argv[1]);
    return 2;
}
