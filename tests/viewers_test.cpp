// view8 and view16, run as programs and judged by their output and their whole screens.
#include "tests/support/pictures.h"
#include "tests/support/shell.h"

namespace {

// Runs view8 and view16 through the shell and compares their text and screens with results worked
// out separately. A test saves an input file, calls screen_of, and holds the picture against
// expected_view8 or expected_view16. The export in screen_of tells the program where to leave its
// screen; load_bmp then reads that file and deletes it, so each run has to write a new one. A
// command passed to screen_of must also exit with 0 and report no errors.
class Viewers : public ShellTest {
protected:
    static Picture screen_of(const std::string& command) {
        const Result result = run("export KW310_SCREEN=screen.bmp; " + command);
        EXPECT_EQ(result.exit_code, 0) << command;
        EXPECT_EQ(result.errors, "");
        return load_bmp("screen.bmp");
    }
};

TEST_F(Viewers, BadCommandLinesGetTheUsageTextAndNoPicture) {
    const auto expect_usage = [](const std::string& command, const std::string& limits) {
        const Result result = run("KW310_SCREEN=screen.bmp " + command);
        EXPECT_EQ(result.output,
                  "USAGE: display [-f ' '] [-q # #]\n  Where:\n"
                  "    -f `filename' is the name of the stored input image\n"
                  "    -q #  #  # is the top left corner of the displayed sub-array,\n    " +
                      limits + " respectively\n")
            << command;
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_FALSE(std::filesystem::exists("screen.bmp"));
    };
    // Numbers wrap at 16 bits before the check: 70000 becomes 4464 and 65535 becomes -1, both out
    // of range. A bad -q is refused even when a good one follows.
    for (const std::string arguments :
         {"", "-f", "pic.img -f", "-x 1", "- 1", "'' ''", "-q 313 0", "-q 0 193", "-q 70000 0",
          "-q -1 0", "-q 0 65535", "-q 5", "-f a -q", "-q 400 0 -q 10 20", "-q 5 -f pic.img"}) {
        expect_usage("view8 " + arguments, "xcoord(<=312) and ycoord(<=192)");
    }
    for (const std::string arguments : {"-f", "-q 33 0", "-q 0 1"}) {
        expect_usage("view16 " + arguments, "xcoord(<=32) and ycoord(<=0)");
    }
}

TEST_F(Viewers, TheCornerLineShowsTheOffsetsAsTheyWereUnderstood) {
    // The last -q counts. 65848 - 65536 is 312, and -65535 wraps to 1, so both pass the limits.
    const std::pair<std::string, std::string> cases[] = {
        {"-q 1 2 -f", " xcoord=1,ycoord=2\n"},
        {"-Qxyz 10 20 -q 30 40", " xcoord=30,ycoord=40\n"},
        {"-q 65848 -65535", " xcoord=312,ycoord=1\n"},
        {"-q ' \t+12abc' abc", " xcoord=12,ycoord=0\n"},
    };
    for (const auto& [arguments, line] : cases) {
        EXPECT_EQ(run("view8 " + arguments).output, line) << arguments;
    }
}

TEST_F(Viewers, View8ShowsTheChosenWindow) {
    const Bytes image = random_grey_image();
    save("pic.img", image);
    // The last -f counts, and only its first letter matters, so the file named "other" need not
    // exist.
    EXPECT_TRUE(same_picture(screen_of("view8 -f other -Fxyz pic.img"), expected_view8(image)));
    EXPECT_TRUE(
        same_picture(screen_of("view8 -f pic.img -q 127 33"), expected_view8(image, 127, 33)));
    // The first number moves down the rows and the second along the columns, whatever the usage
    // text calls them. These are the largest offsets: 512 - 200 = 312 and 512 - 320 = 192.
    EXPECT_TRUE(
        same_picture(screen_of("view8 -q 312 192 -f pic.img"), expected_view8(image, 312, 192)));
}

TEST_F(Viewers, View8ShowsBytesAbove63InTheAdaptersOwnColours) {
    // Only entries 0 to 63 are loaded with greys, so 64 and 104 show the default palette of the
    // mode.
    save("pic.img", {63, 64, 104});
    const Picture screen = screen_of("view8 -f pic.img");
    EXPECT_EQ(screen.at(0, 0), (Colour{63, 63, 63}));
    EXPECT_EQ(screen.at(1, 0), (Colour{63, 31, 31}));
    EXPECT_EQ(screen.at(2, 0), (Colour{0, 0, 28}));
}

TEST_F(Viewers, View16PutsEveryRowInItsPlace) {
    // The range is 4095 = 65 * 63, so the divisor is exactly 65 and the brightest pixel lands on
    // level 63.
    const Bytes frame = random_raw_frame(500, 4595);
    save("frame.raw", frame);
    EXPECT_TRUE(same_picture(screen_of("view16 -f frame.raw"), expected_view16(frame)));
    EXPECT_TRUE(same_picture(screen_of("view16 -f frame.raw -q 32 0"), expected_view16(frame, 32)));
}

TEST_F(Viewers, View16ScalesTheRangeToTheGreys) {
    const std::array<int, 3> cases[] = {
        // darkest pixel, brightest pixel, level of the brightest
        {65535, 65535, 0}, {100, 163, 63},     {100, 164, 32}, {0, 127, 42},
        {1, 4096, 63},     {32000, 33000, 62}, {0, 65535, 62},
    };
    for (const auto [darkest, brightest, level] : cases) {
        save("frame.raw", random_raw_frame(darkest, brightest));
        // The brightest pixel is the last of row 511, which an offset of 32 brings to screen row
        // 479.
        const Picture screen = screen_of("view16 -f frame.raw -q 32 0");
        EXPECT_EQ(screen.at(511, 479)[0], level) << darkest << " to " << brightest;
    }
}

TEST_F(Viewers, View16CountsRowsThatItDoesNotShow) {
    Bytes frame = random_raw_frame(0, 63);
    // This is the high byte of the last pixel, which turns 63 into 319. The range then needs a
    // divisor of 6 instead of 1, though row 511 is off the screen.
    frame.back() = 1;
    save("frame.raw", frame);
    EXPECT_TRUE(same_picture(screen_of("view16 -f frame.raw"), expected_view16(frame)));
}

TEST_F(Viewers, AFileOfAnyLengthShowsWhatItHas) {
    // The sizes are an empty file, one that ends in the middle of a 16-bit pixel, and one longer
    // than either image. The surplus FFh bytes would upset the picture if they were read into it.
    for (const size_t size : {0, 51201, 600000}) {
        Bytes image = random_grey_image();
        Bytes frame = random_raw_frame(1000, 2000);
        image.resize(size, 0xFF);
        frame.resize(size, 0xFF);
        save("pic.img", image);
        save("frame.raw", frame);
        EXPECT_TRUE(same_picture(screen_of("view8 -f pic.img"), expected_view8(image))) << size;
        EXPECT_TRUE(same_picture(screen_of("view16 -f frame.raw"), expected_view16(frame))) << size;
    }
    // A final -f without a name cancels the earlier one, and the screen stays black.
    EXPECT_TRUE(same_picture(screen_of("view8 -f pic.img -f"), expected_view8({})));
}

TEST_F(Viewers, AnUnreadableFileIsReportedAfterBothKeyWaits) {
    // The first cannot be opened; the second opens, but cannot be read.
    for (const std::string name : {"missing", "."}) {
        // Three keys are piped in and cat prints what is left, so a lone "c" proves that exactly
        // two were taken. The 1 before it is the exit code.
        const Result result = run("printf abc | (view16 -f " + name + "; echo $?; cat)");
        EXPECT_EQ(result.output, " xcoord=0,ycoord=0\nError reading " + name + ".\n1\nc");
    }
}

}  // namespace
