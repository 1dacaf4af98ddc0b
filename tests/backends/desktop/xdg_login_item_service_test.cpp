// The login item as an XDG autostart entry, and the desktop-entry rules it is written with.
#include "backends/desktop/xdg_login_item_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "backends/desktop/desktop_entry.h"
#include "backends/desktop/desktop_test_support.h"

namespace rivurazi::desktop {
namespace {

using Status = LoginItemService::Status;

// A path survives being written into Exec and read back, whatever a shell would make of it.
TEST(DesktopEntryTest, ExecArgumentsRoundTripThroughQuotingAndEscaping) {
    struct Case {
        const char* path;
        // As it stands in the file after "Exec=": the quoting rule's backslashes are doubled again
        // by the string escapes, which readers undo first.
        const char* written;
    };
    const Case cases[] = {
        {"/usr/bin/rivurazi", R"("/usr/bin/rivurazi")"},
        {"/opt/My Apps/rivurazi", R"("/opt/My Apps/rivurazi")"},
        {R"(/tmp/say "hi"/r)", R"("/tmp/say \\"hi\\"/r")"},
        {"/tmp/$HOME/r", R"("/tmp/\\$HOME/r")"},
        {"/tmp/`id`/r", R"("/tmp/\\`id\\`/r")"},
        {R"(/tmp/back\slash/r)", R"("/tmp/back\\\\slash/r")"},
        {"/tmp/100%/r", R"("/tmp/100%%/r")"},
        {"/tmp/a;b|c&d/r", R"("/tmp/a;b|c&d/r")"},
        {"/tmp/ünï/r", R"("/tmp/ünï/r")"},
    };
    for (const auto& c : cases) {
        auto written = DesktopEntry::execArgument(c.path);
        ASSERT_TRUE(written) << c.path;
        EXPECT_EQ(*written, c.written) << c.path;
        auto entry =
            DesktopEntry::parse("[Desktop Entry]\nType=Application\nName=R\nExec=" + *written + "\n");
        ASSERT_TRUE(entry) << c.path;
        EXPECT_EQ(entry->execProgram(), std::string(c.path)) << c.path;
    }
    // Control characters cannot be carried safely, so such a path is refused, not mangled.
    EXPECT_FALSE(DesktopEntry::execArgument("/tmp/a\nb"));
    EXPECT_FALSE(DesktopEntry::execArgument("/tmp/a\tb"));
}

TEST(DesktopEntryTest, ParsingRejectsWhatIsNotADesktopEntry) {
    const char* good =
        "# comment\n\n[Desktop Entry]\nType = Application\nName=Rivurazi\nExec=/usr/bin/r --x\n"
        "[Desktop Action Other]\nExec=/bin/other\n";
    auto entry = DesktopEntry::parse(good);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isValidApplication());
    EXPECT_EQ(entry->execProgram(), "/usr/bin/r");
    EXPECT_EQ(entry->value("Type"), "Application");

    for (const char* bad : {"", "Exec=/x\n[Desktop Entry]\n", "[Other]\nExec=/x\n",
                            "[Desktop Entry]\njust words\n", "[Desktop Entry]\nName=a\nName=b\n"})
        EXPECT_FALSE(DesktopEntry::parse(bad)) << bad;
    for (const char* invalid :
         {"[Desktop Entry]\nType=Link\nName=R\nExec=/x\n", "[Desktop Entry]\nType=Application\nExec=/x\n",
          "[Desktop Entry]\nType=Application\nName=R\nExec=\"/x\n",
          "[Desktop Entry]\nType=Application\nName=R\nExec=\"/x\\q\"\n"}) {
        auto e = DesktopEntry::parse(invalid);
        ASSERT_TRUE(e) << invalid;
        EXPECT_FALSE(e->isValidApplication()) << invalid;
    }
}

class XdgLoginItemTest : public testing::FreshConfigHome {
  protected:
    std::filesystem::path entry() const { return configHome() / "autostart" / "rivurazi.desktop"; }
    void writeEntry(const std::string& text) const {
        std::filesystem::create_directories(entry().parent_path());
        std::ofstream(entry()) << text;
    }
    std::string read(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::string program_ = "/opt/Rivurazi Apps/rivurazi";
    XdgLoginItemService service_{program_};
};

TEST_F(XdgLoginItemTest, RegisteringWritesAnEntryThatStartsThisProgram) {
    EXPECT_EQ(XdgLoginItemService::entryPath(), entry());
    EXPECT_EQ(service_.status(), Status::notRegistered);
    EXPECT_EQ(service_.registerService(), std::nullopt);
    EXPECT_EQ(service_.status(), Status::enabled);

    auto parsed = DesktopEntry::parse(read(entry()));
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isValidApplication());
    EXPECT_FALSE(parsed->isSwitchedOff());
    EXPECT_EQ(parsed->execProgram(), program_);
    EXPECT_EQ(parsed->value("Name"), "Rivurazi");
    const auto perms = std::filesystem::status(entry()).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_write, std::filesystem::perms::none);
    // Nothing but the entry: the write went through a temporary file that was renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(entry().parent_path()), {}), 1);

    EXPECT_EQ(service_.unregisterService(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_EQ(service_.status(), Status::notRegistered);
    EXPECT_EQ(service_.unregisterService(), std::nullopt);  // nothing left to remove
}

// Only a valid, switched-on entry for this very program counts as enabled.
// The entry's Exec line runs at the next login, so the folders it is made in are the user's alone
// whatever the umask; a folder that exists keeps the mode its owner gave it.
TEST_F(XdgLoginItemTest, FoldersMadeForTheEntryAreOnlyForTheUserWhateverTheUmask) {
    const auto home = configHome() / "made" / "config";
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
    const mode_t previous = ::umask(0);
    EXPECT_EQ(service_.registerService(), std::nullopt);
    for (const auto& made : {home.parent_path(), home, home / "autostart"}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
    ASSERT_EQ(::chmod((home / "autostart").c_str(), 0755), 0);
    EXPECT_EQ(service_.registerService(), std::nullopt);
    ::umask(previous);
    struct stat st {};
    ASSERT_EQ(::stat((home / "autostart").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST_F(XdgLoginItemTest, StatusReadsTheEntryOnDisk) {
    const std::string ours = *XdgLoginItemService::entryText(program_);
    struct Case {
        const char* name;
        std::string text;
        Status status;
    };
    const Case cases[] = {
        {"ours", ours, Status::enabled},
        {"hidden", ours + "Hidden=true\n", Status::notRegistered},
        {"switched off in GNOME",
         "[Desktop Entry]\nType=Application\nName=R\nExec=\"/opt/Rivurazi Apps/rivurazi\"\n"
         "X-GNOME-Autostart-enabled=false\n",
         Status::notRegistered},
        {"another program", *XdgLoginItemService::entryText("/usr/bin/other"), Status::notRegistered},
        {"unquoted space splits the path",
         "[Desktop Entry]\nType=Application\nName=R\nExec=/opt/Rivurazi Apps/rivurazi\n",
         Status::notRegistered},
        {"damaged", "this is not an entry", Status::notRegistered},
    };
    for (const auto& c : cases) {
        writeEntry(c.text);
        EXPECT_EQ(service_.status(), c.status) << c.name;
    }
    EXPECT_EQ(XdgLoginItemService("").status(), Status::notFound);
}

// A damaged entry may be someone's own edit: it is kept beside the new one under a name that
// autostart ignores.
TEST_F(XdgLoginItemTest, RegisteringOverADamagedEntryKeepsACopy) {
    writeEntry("my own notes, not an entry\n");
    EXPECT_EQ(service_.registerService(), std::nullopt);
    EXPECT_EQ(service_.status(), Status::enabled);
    std::vector<std::filesystem::path> kept;
    for (auto& f : std::filesystem::directory_iterator(entry().parent_path()))
        if (f.path() != entry()) kept.push_back(f.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].filename().string().find("rivurazi.desktop.damaged-"), std::string::npos);
    EXPECT_NE(kept[0].extension(), ".desktop");
    EXPECT_EQ(read(kept[0]), "my own notes, not an entry\n");
}

TEST_F(XdgLoginItemTest, AProgramPathTheFormatCannotCarryIsRefused) {
    XdgLoginItemService odd("/tmp/new\nline/rivurazi");
    auto error = odd.registerService();
    ASSERT_TRUE(error);
    EXPECT_FALSE(std::filesystem::exists(entry()));
}

}  // namespace
}  // namespace rivurazi::desktop
