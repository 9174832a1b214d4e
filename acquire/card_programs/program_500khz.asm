; The card program for the 500 kHz analog card.

WORDS           equ     503
PIXEL_HZ        equ     500000
CLOCK_HZ        equ     2000000

        include "common.asm"

; Sets the converter's resolution and lets the analog card settle. Both figures are guesses.
start_analog_card
        movep   #12,y:<<ADC_BITS
        move    #>1,x1
        jmp     <wait_ms

        include "pixels.asm"
