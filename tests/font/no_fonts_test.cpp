// The programs as a machine without fonts runs them: nothing about the LCD's text is looked up
// at run time, so lcdshot writes the same bytes where no font can be found, and neither
// program loads or links the font configuration library or a font engine at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs argv with this process's environment plus `extra` (NAME=value entries that replace the
// inherited ones), stdout into `out`; the exit status, or -1.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extra,
               const fs::path& out) {
    std::vector<std::string> env = extra;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra)
            replaced |= x.compare(0, name.size(), name) == 0;
        if (!replaced) env.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NoFonts : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("font-test-" + std::to_string(getpid()));
        fs::create_directories(m_dir / "home");
        // A configuration naming no font folder at all, and a home without any fonts.
        std::ofstream(m_dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig/>\n";
        const std::string home = (m_dir / "home").string();
        m_fontless = {"FONTCONFIG_FILE=" + (m_dir / "fonts.conf").string(),
                      "FONTCONFIG_PATH=" + home,
                      "HOME=" + home,
                      "XDG_DATA_HOME=" + home,
                      "XDG_DATA_DIRS=" + home,
                      "XDG_CONFIG_HOME=" + home,
                      "XDG_CACHE_HOME=" + home};
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::vector<std::string> m_fontless;
};

TEST_F(NoFonts, LcdshotWritesTheSameBytesWhereNoFontCanBeFound) {
    const struct {
        std::vector<std::string> args;
        const char* file;
    } shots[] = {
        {{}, "lcd.png"},
        {{"--key", "up", "--key", "left"}, "lcd.ppm"},
        {{"--window"}, "window.png"},
        {{"--click", "100,100"}, "zoomed.ppm"},
    };
    for (const auto& shot : shots) {
        const fs::path file = m_dir / shot.file;
        std::vector<std::string> argv = {LCDSHOT_PATH};
        argv.insert(argv.end(), shot.args.begin(), shot.args.end());
        argv.insert(argv.end(), {"-o", file.string()});
        ASSERT_EQ(RunProgram(argv, {}, m_dir / "out"), 0) << shot.file;
        const std::string withFonts = Contents(file);
        fs::remove(file);
        ASSERT_EQ(RunProgram(argv, m_fontless, m_dir / "out"), 0) << shot.file;
        const std::string withoutFonts = Contents(file);
        ASSERT_FALSE(withFonts.empty()) << shot.file;
        EXPECT_TRUE(withFonts == withoutFonts) << shot.file << " differs without fonts";
    }
}

TEST_F(NoFonts, NeitherProgramHoldsAFontEngineOrLoadsTheFontConfigurationLibrary) {
    std::vector<std::string> programs = {LCDSHOT_PATH};
#ifdef WRISTSIM_PATH
    programs.push_back(WRISTSIM_PATH);
#endif
    for (const std::string& program : programs) {
        // The dynamic loader lists every library the program would load, and stops there.
        ASSERT_EQ(RunProgram({program}, {"LD_TRACE_LOADED_OBJECTS=1"}, m_dir / "libs"), 0)
            << program;
        const std::string libs = Contents(m_dir / "libs");
        // The C library is always listed.
        EXPECT_NE(libs.find("libc.so"), std::string::npos) << program << ":\n" << libs;
        for (const char* lib : {"libfontconfig", "libfreetype"})
            EXPECT_EQ(libs.find(lib), std::string::npos) << program << ":\n" << libs;
        // Nor is FreeType linked in: its function names and its hinter's module name, which
        // a program holding it carries, are nowhere in the file.
        const std::string bytes = Contents(program);
        for (const char* name : {"FT_Load_Glyph", "autofitter"})
            EXPECT_EQ(bytes.find(name), std::string::npos) << program << " holds " << name;
    }
}

}  // namespace
