// lcdshot's tests: the program run as its users run it, the pictures it writes read back, and
// a private directory for them that each test starts with empty.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/tool_run.h"

namespace fs = std::filesystem;

// lcdshot with the arguments, split at spaces.
inline ToolResult Lcdshot(const std::string& args, const ToolOptions& options = {}) {
    return RunTool(Words(std::string(LCDSHOT_PATH) + " " + args), options);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
};

inline Picture ReadPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    Picture p;
    in >> magic >> p.width >> p.height >> max;
    in.get();
    EXPECT_EQ(magic, "P6") << path;
    EXPECT_EQ(max, 255);
    for (int i = 0; i < p.width * p.height; ++i) {
        unsigned char c[3];
        in.read(reinterpret_cast<char*>(c), 3);
        p.rgb.push_back((c[0] << 16) | (c[1] << 8) | c[2]);
    }
    EXPECT_TRUE(in.good()) << "short file";
    return p;
}

class LcdshotTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("lcdshot-test-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string File(const std::string& name) const { return (m_dir / name).string(); }
    // The names in the directory, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path m_dir;
};
