// The DOS executables: in DOSBox, and on an emulated processor with the simulated card.
#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/dos_machine.h"
#include "tests/support/pictures.h"
#include "tests/support/shell.h"

namespace {

using testing::EndsWith;

// For comparing with DOS output, whose lines end in CR and LF. The text must not have a CR yet, or
// it would get a second one.
std::string with_crlf(const std::string& text) {
    std::string converted;
    for (const char character : text) {
        converted += character == '\n' ? "\r\n" : std::string{character};
    }
    return converted;
}

class InDosbox : public ShellTest {
protected:
    // Starts DOSBox on these commands, with the test's folder as drive C.
    static Process dosbox(const std::string& commands) {
        // The stream is a temporary, so the file is flushed and closed before DOSBox starts. READY
        // appears just before the test's own commands run, and the final exit closes DOSBox, which
        // lets wait() return.
        std::ofstream("dosbox.conf")
            << "[dosbox]\nmachine=svga_paradise\n[render]\nscaler=none\n[cpu]\ncycles=100000\n"
            << "[autoexec]\nmount c .\nmount d \"" BUILD_FOLDER "/dos\"\nc:\npath d:\\\n"
            << "echo >READY\n"
            << commands << "\nexit\n";
        return Process(
            "HOME=. SDL_AUDIODRIVER=dummy SDL_VIDEO_WINDOW_POS=0,0 "
            "exec dosbox -conf dosbox.conf &>dosbox.log");
    }

    // The viewer waits for one key before it shows the picture and for another before it leaves.
    // The first is sent only after READY exists, since DOSBox would not be there to receive it
    // earlier. The redirection applies to the last command if there are several.
    void expect_screen(const std::string& command, const Picture& expected) const {
        Process machine = dosbox(command + " >OUT.TXT");
        ASSERT_TRUE(eventually([] { return std::filesystem::exists("READY"); }));
        press_in_window("x");
        ASSERT_TRUE(desktop.shows(expected));
        press_in_window("x");
        EXPECT_EQ(machine.wait(), 0);
    }

    const Desktop desktop{640, 480};
};

TEST_F(InDosbox, View8ShowsTheChosenWindow) {
    save("PIC.IMG", random_grey_image());
    expect_screen("view8 -f pic.img -q 312 191", expected_view8(load("PIC.IMG"), 312, 191));
    EXPECT_EQ(load_text("OUT.TXT"), " xcoord=312,ycoord=191\r\n");
}

TEST_F(InDosbox, View16PutsEveryRowInItsPlace) {
    save("FRAME.RAW", random_raw_frame(500, 40000));
    expect_screen("view16 -f frame.raw -q 32 0", expected_view16(load("FRAME.RAW"), 32));
}

TEST_F(InDosbox, AShortFileIsFollowedByBlackAndNotByWhatRanBefore) {
    // Not a viewer, because DOSBox may lose a key that comes during a mode switch.
    const Bytes fill_memory = {
        0x8C, 0xC8,        //       mov ax,cs
        0x05, 0x00, 0x01,  // next: add ax,100h
        0x8E, 0xC0,        //       mov es,ax
        0x31, 0xFF,        //       xor di,di
        0xB9, 0x00, 0x08,  //       mov cx,800h
        0xF3, 0xAB,        //       rep stosw
        0x80, 0xFC, 0x90,  //       cmp ah,90h
        0x72, 0xEF,        //       jb next
        0xCD, 0x20,        //       int 20h
    };
    save("FILL.COM", fill_memory);
    Bytes frame = random_raw_frame(500, 40000);
    // The cut leaves the end of the picture without data, where remains of the fill would show up.
    frame.resize(100'000);
    save("SHORT.RAW", frame);
    expect_screen("fill\nview16 -f short.raw", expected_view16(frame));
}

TEST_F(InDosbox, TextsAndExitCodesReachTheCommandInterpreter) {
    // The viewer takes its keys from this file, so nobody has to press any.
    save("KEYS", {'x', 'x'});
    // "if errorlevel 1" holds for exit codes of 1 and above, so FAILED.TXT is written only if the
    // viewer reported its failure.
    Process machine = dosbox(
        "acquire -x >USAGE.TXT\n"
        "view8 -f missing <keys >ERROR.TXT\n"
        "if errorlevel 1 view8 >FAILED.TXT");
    ASSERT_EQ(machine.wait(), 0);
    EXPECT_EQ(load_text("USAGE.TXT"), with_crlf(run("acquire -x").output));
    EXPECT_EQ(load_text("ERROR.TXT"), " xcoord=0,ycoord=0\r\nError reading missing.\r\n");
    EXPECT_EQ(load_text("FAILED.TXT"), with_crlf(run("view8").output));
}

class AcquireExe : public ShellTest {
protected:
    const Bytes executable = load(BUILD_FOLDER "/dos/ACQUIRE.EXE");
    DosMachine dos;
};

TEST_F(AcquireExe, DoesWhatTheLinuxProgramDoes) {
    const Result on_linux = run("acquire -f frame.img");
    // 127 * 2048 = 260096 of the 262144 words, which leaves 2048, or four rows of 512.
    dos.words_in_blocks = 127 * 2048;  // so that the last four rows come word by word
    EXPECT_EQ(dos.run(executable, " -f FRAME.IMG"), 0);
    EXPECT_EQ(dos.output, with_crlf(on_linux.output));
    EXPECT_TRUE(dos.files["FRAME.IMG"] == load("frame.img"));
    EXPECT_TRUE(same_picture(dos.screen(320, 200), expected_view8(load("frame.img"))));
    // The order matters: the card's picture is on display while keys are polled, and text mode
    // returns last.
    EXPECT_EQ(dos.events, " mode13 key? key? key? mode03");
}

TEST_F(AcquireExe, TakesTheLongestCommandTailAndKeepsTheRestOfALongerFile) {
    // Both programs start from the same longer file, so its untouched rest is compared too.
    dos.files["LONG.IMG"] = Bytes(300000, 0xEE);
    save("long.img", dos.files["LONG.IMG"]);
    run("acquire -s 3 -c 7 -b 2 -f long.img");
    // 14 + 101 + 11 characters make 126, the most that fits in DOS's 128-byte tail beside the
    // length byte and the final CR. The tab and the missing leading space also test how arguments
    // are split.
    EXPECT_EQ(dos.run(executable, "-s\t3 -c 7 -b 2" + std::string(101, ' ') + "-f LONG.IMG"), 0);
    EXPECT_TRUE(dos.files["LONG.IMG"] == load("long.img"));
}

TEST_F(AcquireExe, AFullDiskEndsTheRunWith4) {
    // One byte less than a frame, so only the very end of the writing fails.
    dos.longest_file = 262143;
    EXPECT_EQ(dos.run(executable, " -f FRAME.IMG"), 4);
    EXPECT_THAT(dos.output, EndsWith("Error writing FRAME.IMG.\r\n"));
}

TEST_F(AcquireExe, AReadOnlyFileEndsTheRunWith4) {
    // The file has to exist already, so that opening it meets the write protection.
    dos.files["FRAME.IMG"] = {1, 2, 3};
    dos.files_are_read_only = true;
    EXPECT_EQ(dos.run(executable, " -f FRAME.IMG"), 4);
}

class View16Exe : public testing::Test {
protected:
    View16Exe() { dos.files["FRAME.RAW"] = random_raw_frame(500, 40000); }

    const Bytes executable = load(BUILD_FOLDER "/dos/VIEW16.EXE");
    DosMachine dos;
};

TEST_F(View16Exe, PutsEveryRowInItsPlaceBetweenTheTwoKeys) {
    EXPECT_EQ(dos.run(executable, " -f FRAME.RAW"), 0);
    EXPECT_TRUE(same_picture(dos.screen(640, 480), expected_view16(dos.files["FRAME.RAW"])));
    // The first key comes before the mode switch, so the text can be read, and the second before
    // the return to text mode.
    EXPECT_EQ(dos.events, " key mode5F key mode03");
}

TEST_F(View16Exe, AFailedReadEndsTheRunWith1) {
    // The file exists, so the failure comes from reading it and not from a missing name.
    dos.reads_fail = true;
    EXPECT_EQ(dos.run(executable, " -f FRAME.RAW"), 1);
    EXPECT_THAT(dos.output, EndsWith("Error reading FRAME.RAW.\r\n"));
}

}  // namespace
