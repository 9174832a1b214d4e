; The card program for the 200 kHz analog card at 16 bits.

WORDS           equ     483
PIXEL_HZ        equ     200000
CLOCK_HZ        equ     1000000

        include "common.asm"

; Sets the converter's resolution and lets the analog card settle. Both figures are guesses.
start_analog_card
        movep   #16,y:<<ADC_BITS
        move    #>5,x1
        jmp     <wait_ms

        include "pixels.asm"
