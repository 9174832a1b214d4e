// The simulated PC's memory, screen and keys.
#include <gmock/gmock.h>

#include <csignal>

#include "platform/platform.h"
#include "tests/support/pictures.h"
#include "tests/support/shell.h"

namespace {

using SimulatedPc = ShellTest;
using testing::HasSubstr;

TEST_F(SimulatedPc, ABlockThatWouldCorruptARealPcStopsTheRun) {
    const uint16_t buffer = large_buffer().segment;
    const uint32_t data = 0;
    const auto write = [&](int segment, uint16_t offset) {
        copy_to_far({static_cast<uint16_t>(segment), offset}, &data, sizeof data);
    };
    const auto stopped = testing::ExitedWithCode(70);
    // The buffer is 512 * 512 * 2 = 0x80000 bytes long. 0x7FFF * 16 + 12 + 4 is exactly that, so
    // these four bytes just fit, and at offset 14 two of them would not.
    write(buffer + 0x7FFF, 12);
    // EXPECT_EXIT runs the write in a child process, so the stop ends that process and the test
    // goes on.
    EXPECT_EXIT(write(buffer + 0x7FFF, 14), stopped, "leave the memory that exists");
    EXPECT_EXIT(write(buffer - 1, 14), stopped, "leave the memory that exists");
    // 0xFFFE + 4 passes 0x10000, where a real-mode offset would wrap to the start of the segment.
    EXPECT_EXIT(write(buffer, 0xFFFE), stopped, "leave their segment");
    EXPECT_EXIT(write(0xA000, 0), stopped, "leave the memory that exists");  // in text mode
}

TEST_F(SimulatedPc, AModeSwitchClearsTheScreen) {
    uint16_t pixels = 0x1234;
    bios_set_mode(0x13);
    copy_to_far({0xA000, 0}, &pixels, 2);
    // Setting the mode that is already set has to clear the screen too.
    bios_set_mode(0x13);
    copy_from_far(&pixels, {0xA000, 0}, 2);
    bios_set_mode(0x03);
    EXPECT_EQ(pixels, 0);
}

TEST_F(SimulatedPc, AScreenThatCannotBeSavedIsReported) {
    // The first name cannot be opened; /dev/full can, but it refuses the data, so that failure
    // shows only on writing.
    for (const std::string name : {"missing/screen.bmp", "/dev/full"}) {
        const Result result = run("KW310_SCREEN=" + name + " view8 -q 0 0");
        EXPECT_THAT(result.errors, HasSubstr("cannot save the screen as " + name));
        EXPECT_EQ(result.exit_code, 70);
    }
}

TEST_F(SimulatedPc, TheTerminalNeedsNoEnterAndIsRestoredAfterEveryEnd) {
    const char control_c = 3;
    for (const auto& [last_key, exit_code] : {std::pair('x', 0), {control_c, 128 + SIGINT}}) {
        std::filesystem::remove("errors");
        const Terminal terminal;
        Process viewer("exec view8 -q 0 0 >/dev/null 2>errors", terminal.name());
        // A key typed while the terminal still waits for Enter would not reach the viewer by
        // itself.
        ASSERT_TRUE(eventually([&] { return !terminal.echoes_and_waits_for_enter(); }));
        terminal.type('x');
        ASSERT_TRUE(eventually([] { return !load_text("errors").empty(); }));
        terminal.type(last_key);
        EXPECT_EQ(viewer.wait(), exit_code);
        EXPECT_TRUE(terminal.echoes_and_waits_for_enter());
        EXPECT_THAT(load_text("errors"), HasSubstr("KW310_SCREEN=FILE"));
    }
}

// Unlike bash, dash leaves the terminal as a suspended job left it.
TEST_F(SimulatedPc, TheTerminalIsGivenBackAtEverySuspensionAndTakenAgainAfterIt) {
    const char control_z = 26;
    const Terminal terminal;
    // Control-Z stops the viewer and dash goes on to its read. The newline typed in the loop ends
    // that read, and fg resumes the viewer; the second read and fg serve the second pass.
    Process shell("exec dash -mc 'view8 -q 0 0; read line; fg; read line; fg' &>/dev/null",
                  terminal.name());
    const auto taken = [&] { return !terminal.echoes_and_waits_for_enter(); };
    for (int suspension = 0; suspension < 2; ++suspension) {
        ASSERT_TRUE(eventually(taken));
        terminal.type(control_z);
        ASSERT_TRUE(eventually(std::not_fn(taken)));
        terminal.type('\n');
    }
    ASSERT_TRUE(eventually(taken));
    terminal.type('x');
    terminal.type('x');
    EXPECT_EQ(shell.wait(), 0);
    EXPECT_FALSE(taken());
}

TEST_F(SimulatedPc, ABackgroundJobLeavesTheTerminalAloneAndEndsWhenItsWindowIsClosed) {
    save("frame.raw", random_raw_frame(0, 1000));
    const Desktop desktop(640, 480);
    const Terminal terminal;
    // head runs only if the viewer ends with 0, and it then reads the line typed while the viewer
    // was running. Had the viewer taken the x, the result would lack it.
    Process shell("exec dash -mc 'view16 -f frame.raw >/dev/null & wait $! && head -n 1' >line",
                  terminal.name());
    terminal.type('x');
    terminal.type('\n');
    ASSERT_TRUE(desktop.shows(expected_view16(load("frame.raw"))));
    EXPECT_TRUE(terminal.echoes_and_waits_for_enter());
    click_close_button();
    EXPECT_EQ(shell.wait(), 0);
    EXPECT_EQ(load_text("line"), "x\n");
}

TEST_F(SimulatedPc, TheWindowIsCrispFollowsAResizeAndTakesAKey) {
    save("frame.raw", random_raw_frame(0, 1000));
    const Picture expected = expected_view16(load("frame.raw"));
    const Desktop desktop(1280, 960);
    const Terminal terminal;
    Process viewer("exec view16 -f frame.raw >/dev/null", terminal.name());
    terminal.type('x');
    // Twice the picture's size, so a pixel fills a two-by-two square without blending: (1279, 959)
    // shows pixel (639, 479).
    ASSERT_TRUE(
        desktop.shows({1280, 960, [&](int x, int y) { return expected.at(x / 2, y / 2); }}));
    run("xdotool search --name KW310 windowsize 640 480");
    ASSERT_TRUE(desktop.shows(expected));
    press_in_window("space");
    EXPECT_EQ(viewer.wait(), 0);
}

TEST_F(SimulatedPc, Mode13hFillsAFourByThreeWindow) {
    Bytes image = random_grey_image();
    for (size_t i = 0; i < image.size(); ++i) {
        // The first 512 bytes keep their values, as i % 512 is i there, so the row can be copied
        // in place. Equal rows leave a single edge, at row 100, to show the vertical stretch.
        image[i] = i < 100 * 512 ? image[i % 512] : 63;  // stripes above, white below
    }
    save("pic.img", image);
    const Picture expected = expected_view8(image);
    const Desktop desktop(640, 480);
    const Terminal terminal;
    Process viewer("exec view8 -f pic.img >/dev/null", terminal.name());
    terminal.type('x');
    ASSERT_TRUE(
        desktop.shows({640, 480, [&](int x, int y) { return expected.at(x / 2, y * 200 / 480); }}));
    terminal.type('x');
    EXPECT_EQ(viewer.wait(), 0);
}

}  // namespace
