; The steps that clock and read pixels, timed for the analog card whose file includes this one.
; That file gives PIXEL_HZ, the rate of reading; CLOCK_HZ, the rate of the pixel clock when pixels
; are skipped or binned; and WORDS, the program's length.

; Each pause is a period less the cycles that the instructions around it take.
CLOCK_PAUSE     equ     CYCLE_HZ/CLOCK_HZ-4
CONVERT_PAUSE   equ     CYCLE_HZ/PIXEL_HZ-CYCLE_HZ/CLOCK_HZ-11

; Opcode 12: clocks A pixels out unread.
skip_pixels
        tst     a
        jeq     <return
        do      a1,skipped
        rep     #CLOCK_PAUSE
        nop
        movep   a1,y:<<PIXEL_CLOCK
skipped rts

; Opcode 13.
set_binning
        move    a1,x:<binning
        rts

; Opcode 14: reads A pixels into the FIFO, each the sum of as many as the binning says.
read_pixels
        tst     a
        jeq     <return
        move    a1,x0
        move    x:<binning,a
        tst     a                       ; once: nothing in the loop changes the condition codes
        movep   a1,y:<<RESET_NODE
        do      x0,all_read
        jeq     <summed
        do      a1,summed
        rep     #CLOCK_PAUSE
        nop
        movep   a1,y:<<PIXEL_CLOCK
summed  movep   a1,y:<<CONVERT
        rep     #CONVERT_PAUSE
        nop
        movep   a1,y:<<RESET_NODE
all_read
        rts

; Opcode 15: empties the path to the converter and gives it a pixel's time to settle.
prepare movep   a1,y:<<DRAIN
        movep   a1,y:<<RESET_NODE
        rep     #CYCLE_HZ/PIXEL_HZ
        nop
        rts

; The last word sets the program's length.
        org     p:WORDS-1
        rts
        end
