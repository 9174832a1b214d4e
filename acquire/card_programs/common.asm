; The body of every card program, up to $18F: the host interface and the sequence interpreter.
; The addresses given with "org" are fixed; the room between them is filled with NOPs.
;
; Registers: r0 walks the sequence, r1 is the top of the loop stack, and the rest are scratch.
; Every count is tested first, because a DO or REP of 0 would run 65,536 times.
; No jump or call stands in the last three words of a DO loop, where the chip may get it wrong.

        include "peripherals.inc"

; The processor's own registers, in X memory: its side of the host port, its bus and its priorities.
HCR             equ     $ffe8
HCIE            equ     1<<2            ; host commands may interrupt
HF2             equ     1<<3
HF3             equ     1<<4
HSR             equ     $ffe9
HRDF_BIT        equ     0               ; a word has arrived
HRX             equ     $ffeb
BCR             equ     $fffe           ; a reset leaves 15 wait states on every outside access
IPR             equ     $ffff
HOST_LEVEL_2    equ     3<<10

; The states, as values of HCR. While BUSY, the next command stays pending and so cannot
; cut in between a word's arrival and its being stored.
IDLE            equ     HCIE
BUSY            equ     HF3
RUNNING         equ     HCIE|HF2
WAITING         equ     HCIE|HF2|HF3

; Variables, in X memory.
open_ms         equ     0
close_ms        equ     1
row_pause       equ     2
row_steps       equ     3
exposure_count  equ     4
binning         equ     5
started         equ     6               ; bit 0: host command 5 has come
VARIABLES       equ     7
loop_stack      equ     $10             ; two words for each open loop
sequence        equ     $40             ; up to the end of the memory, at $FF

OPCODES         equ     24

; ---- Vectors. Host command n starts the one at 2n. ----

        org     p:0
        jmp     start_up                ; reset
        jmp     idle
        jmp     idle
        jmp     idle
        jsr     start_exposure
        jsr     start_exposure          ; 5
        jsr     error
        jsr     error
        jsr     error
        jsr     error
        jsr     error                   ; 10
        jsr     error
        jsr     error
        jsr     error
        jsr     error
        jmp     idle                    ; 15
        jsr     error
        jsr     error
        jmp     unused_18
        jmp     set_open_time           ; 19
        jmp     set_close_time          ; 20
        jmp     unused_21
        jmp     unused_22
        jmp     unused_23
        jmp     unused_24
        jmp     unused_25
        jmp     set_row_pause           ; 26
        jmp     set_row_steps           ; 27
        jmp     load_sequence           ; 28
        jmp     unused_29
        jmp     run_sequence            ; 30
        jsr     error

; ---- Start-up and rest ----

; HF3 rises first of all, or the PC's first poll would take the program for idle.
        org     p:$40
start_up
        movep   #BUSY,x:<<HCR
        movep   #WAIT_STATES,x:<<BCR
        movep   #HOST_LEVEL_2,x:<<IPR
        movep   #CLOSED,y:<<SHUTTER
        move    #0,r0
        move    #>0,x0
        rep     #VARIABLES
        move    x0,x:(r0)+
        org     p:$6e
        jsr     <start_analog_card

; Commands end by jumping here. A JMP vector leaves no way back, so whatever it cut short is
; forgotten. A cut exposure must not leave the shutter open.
        org     p:$6f
idle    move    #>IDLE,x0
await_command
        movep   #CLOSED,y:<<SHUTTER
        movec   #0,sp
        andi    #0,mr                   ; no DO loop open, no interrupt masked
        movep   x0,x:<<HCR
        jmp     <*

; Something unexpected has come: show both flags until the next command.
        org     p:$79
error   move    #>WAITING,x0
        jmp     <await_command

; ---- Host commands ----

        org     p:$7e
unused_18
        jmp     <error

        org     p:$82
set_open_time
        jsr     <receive_word
        move    x1,x:<open_ms
        jmp     <idle

        org     p:$86
set_close_time
        jsr     <receive_word
        move    x1,x:<close_ms
        jmp     <idle

        org     p:$8a
unused_21
        jmp     <error
        org     p:$8d
unused_22
        jmp     <error
        org     p:$8f
unused_23
        jmp     <error
        org     p:$91
unused_24
        jmp     <error
        org     p:$93
unused_25
        jmp     <error

        org     p:$95
set_row_pause
        jsr     <receive_word
        move    x1,x:<row_pause
        jmp     <idle

        org     p:$99
set_row_steps
        jsr     <receive_word
        move    x1,x:<row_steps
        jmp     <idle

; Keeps words up to and including the first with opcode 0.
        org     p:$9d
load_sequence
        move    #sequence,r0
load_next
        jsr     <receive_word
        move    x1,x:(r0)
        jsr     <fetch_opcode
        jne     <load_next
        jmp     <idle

        org     p:$a6
unused_29
        jmp     <error

; Calls each word's step from the opcode table, with the word's value in a1.
        org     p:$b2
run_sequence
        andi    #0,mr                   ; taking this command may have masked command 5
        movep   #RUNNING,x:<<HCR
        move    #sequence,r0
        move    #loop_stack,r1
run_next
        jsr     <fetch_opcode
        move    a1,n2
        move    #opcode_table,r2
        move    #>OPCODES,x0
        sub     x0,a
        jge     <error
        movem   p:(r2+n2),r3
        move    x1,a
        rep     #8
        lsr     a
        jsr     (r3)
        jmp     <run_next

opcode_table
        dc      idle,begin_loop,end_loop,await_start                    ; 0
        dc      set_exposure_count,expose,open_shutter,close_shutter    ; 4
        dc      error,error,skip_rows,fetch_rows                        ; 8
        dc      skip_pixels,set_binning,read_pixels,prepare             ; 12
        dc      error,error,error,error,error,error,error,error         ; 16

; Waits for the PC's next word and leaves it in x1.
receive_word
        movep   #BUSY,x:<<HCR
        jclr    #HRDF_BIT,x:<<HSR,*
        movep   x:<<HRX,x1
        rts

; Leaves the next sequence word in x1, and its opcode in A and in the condition codes.
fetch_opcode
        move    x:(r0)+,x1
        move    #>$ff,a
        and     x1,a
        rts

; ---- Steps ----

; Opcode 1: notes where the loop's body starts and that it has A passes to go.
begin_loop
        tst     a
        jeq     <skip_loop
push_loop
        move    r0,x:(r1)+
        move    a1,x:(r1)+
        rts

; Moves r0 past the opcode 2 that matches, calling itself for the loops inside.
skip_inner_loop
        jsr     <skip_loop
skip_loop
        jsr     <fetch_opcode
        jeq     <idle
        move    #>1,x0
        sub     x0,a
        jeq     <skip_inner_loop
        sub     x0,a
        jne     <skip_loop
        rts

; Opcode 2: goes back for another pass, unless that was the last.
end_loop
        move    x:-(r1),a
        move    x:-(r1),x1
        move    #>1,x0
        sub     x0,a
        jeq     <return
        move    x1,r0
        jmp     <push_loop

; Opcode 3: keeps the sensor clear of charge until host command 5 comes.
await_start
        bclr    #0,x:<started
        movep   #WAITING,x:<<HCR
clear_row
        move    #>1,a
        jsr     <skip_rows
        jclr    #0,x:<started,clear_row
        movep   #RUNNING,x:<<HCR
return  rts

; Opcode 4.
set_exposure_count
        move    a1,x:<exposure_count
        rts

; Opcode 5: waits for the exposure count in units of A milliseconds.
expose  move    x:<exposure_count,x1
        jmp     <wait_product

; Opcodes 6 and 7: move the shutter and give it time to get there.
open_shutter
        movep   #OPEN,y:<<SHUTTER
        move    x:<open_ms,x1
        jmp     <wait_ms
close_shutter
        movep   #CLOSED,y:<<SHUTTER
        move    x:<close_ms,x1

; Waits x1 milliseconds; or, from wait_product, A times as long.
wait_ms move    #>1,a
wait_product
        tst     a
        jeq     <return
        move    a1,y0
        move    x1,a
        tst     a
        jeq     <return
        move    #>CYCLE_HZ/1000-3,x0    ; the REP and the last NOP take the other three cycles
        do      y0,waited
        do      x1,waited_once
        rep     x0
        nop
        nop
waited_once
        nop                             ; two loops may not end on one instruction
waited  rts

; Opcode 10: shifts A rows and throws their charge away.
skip_rows
        jsr     <fetch_rows
        movep   a1,y:<<DRAIN
        rts

; Opcode 11: leaves the sum of the next A rows in the serial register.
fetch_rows
        movep   a1,y:<<DRAIN
        tst     a
        jeq     <return
        do      a1,fetched
        jsr     <clock_row
        movep   a1,y:<<TRANSFER
        nop                             ; these keep the JSR out of the last three words
        nop
fetched rts

; Gives the pairs of clock steps that move the sensor's charge by one row.
clock_row
        move    x:<row_steps,a
        tst     a
        jeq     <return
        move    a1,x0
        move    x:<row_pause,a
        tst     a
        do      x0,clocked
        movep   #PHASE_1,y:<<ROW_CLOCKS
        movep   #PHASE_2,y:<<ROW_CLOCKS
        jeq     <paused
        rep     a1
        nop
paused  nop
clocked rts

; Host command 5. The only command that returns to what it interrupted.
        org     p:$157
start_exposure
        bset    #0,x:<started
        rti

; The analog card's own routines follow.
        org     p:$190
