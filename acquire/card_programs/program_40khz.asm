; The card program for the 40 kHz analog card.

WORDS           equ     502
PIXEL_HZ        equ     40000
CLOCK_HZ        equ     250000

        include "common.asm"

; Sets the converter's resolution and lets the analog card settle. Both figures are guesses.
start_analog_card
        movep   #16,y:<<ADC_BITS
        move    #>10,x1
        jmp     <wait_ms

        include "pixels.asm"
