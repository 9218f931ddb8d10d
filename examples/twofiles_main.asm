; SPDX-License-Identifier: MIT
; twofiles_main.asm - the first of a program of two sources, linked
; together: twofiles_main.asm and twofiles_sound.asm.
;
; This file holds the vectors, the header word and the main loop; it calls
; beep, which twofiles_sound.asm defines, and defines pause, which that file
; calls. Both files put their code into the same segment, "rom", which the
; linker joins in the order the object files are named: this one first.
; (No label is named loop or wait: those are x86 instructions, which the
; assembler does not take as labels.)

	include	dbw.inc		; the dbw macro, needed only for vokasm -m

	public	pause		; defined here, used by twofiles_sound.asm
	extrn	beep:near	; defined in twofiles_sound.asm

rom	segment	byte public 'CODE'
	assume	cs:rom

	org	100h
vectors:
	dw	reset			; NMI: start again
	dw	reset			; RESET
	dw	reset			; IRQ
	dw	0002h			; header word

	org	8000h
reset:	SEI
	CLD
	LDX	#0FFh
	TXS
forever:	JSR	beep
	JMP	forever

; Waits about X times 256 loops.
pause:	LDY	#0
spin:	DEY
	BNE	spin
	DEX
	BNE	pause
	RTS

rom	ends
	end	vectors
