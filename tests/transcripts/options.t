# Display options: the values of /D, /F, /I, /M, /O and the /S forms, what
# is saved and restored, and the option setter's trace.

### output bases: 2 to 36 and 60; a fractional base is accepted
$ /O:60 1.5 /O:16.5 100 /O:36 35 /O:2 5 /O 5
>     :+1:30:0    61    Z    101
> ?Illegal base "1", must be [2..36] or 60, ignored.
>     101
status 1

### bases outside the ranges are refused and leave the base as it was
$ /O:8 /O:37 /O:59 /O:1.5 8 /I:0 /I 10
> ?Illegal base "37", must be [2..36] or 60, ignored.
> ?Illegal base "59", must be [2..36] or 60, ignored.
> ?Illegal base "1.5", must be [2..36] or 60, ignored.
>     `10
> ?Illegal base "0", must be [2..36] or 60, ignored.
> ?Illegal base "1", must be [2..36] or 60, ignored.
>     `12
status 1

### switch values are decimal whatever the input base is
$ /I:16 /O:10 A 10
>     10    16
status 0

### letters follow each other within one switch
$ /O16I8 10 /I10O8I2 10
>     #8    `2
status 0

### a switch value takes the full number syntax from its first digit on
$ /F:0B16+A 1/3 /F:1e1 2/3 /O:3.6e1 35
>     0.3333333333    0.6666666667    Z
status 0

### an error in a switch value is the switch's only message
$ /O:0B99 35
> ?Base Prefix (99) must be [2..36] or 60.
>     35
status 1

### fractional digits: none given is one, 0 is automatic, 72 is too many
$ /F 1/3 /F:0 1/3 /F:2.9 2/3 /F:72 2/3 /F:71.9 0.5
>     0.3    0.333333333333    0.67
> ?Max fractional digits must be [0..71], ignored.
>     0.67    0.5
status 1

### a page length the program cannot hold is refused, never wrapped, and the one before stays
$ /M:3 /M:65535 /M:32768 /M:0b10-32769 /M:1e10 'PRIMES(0,13)'
> ?/M value must be [-32768..32767], ignored.
> ?/M value must be [-32768..32767], ignored.
> ?/M value must be [-32768..32767], ignored.
> ?/M value must be [-32768..32767], ignored.
>   01  02  03
>   05  07  11
>   13
>
>      7 primes were calculated.
>      7 primes between 0 and 13.
>     7
status 1

### the largest page length is taken, its fraction cut off
$ /M:32767.9 'PRIMES(0,7)'
>   1  2  3  5  7
>
>      5 primes were calculated.
>      5 primes between 0 and 7.
>     5
status 0

### the smallest page length is taken
$ /M:0b10-32768 'PRIMES(0,7)'
>   1  2  3  5  7
>
>      5 primes were calculated.
>      5 primes between 0 and 7.
>     5
status 0

### debug levels: none given and too high are level 1, 0 is its own flag
$ /D 7 /D:12 8 /D:0 9 /ND 1
>  eval(7)
>     7 eval(8)
>     8Number=9, Value=0, Exp=0, Base=10, Md=12, Round=5e-13.
>     9    1
status 0

### quiet mode: every spelling of /S:Q sets it, /S:E clears it
$ /SQ 1 /S:E 2 /S:q 3 /s:e '/S:Q' 4 /S:E 5
>     2    5
status 0

### a sub-letter that /S does not know is refused, as typed
$ /S:X /S:x /S
> ?Illegal syntax "X" after /S
> ?Illegal syntax "x" after /S
> ?Illegal syntax "\0" after /S
status 1

### /S:R before any /S:S restores the start-up settings
$ /O16/F:2/B /S:R 1/3
>     0.333333333333
status 0

### /S:S saves bases, digits, prefix and tracing; /S:R brings them back
$ /O:8/F:3/B/S:S /O:16/F:1/NB/D:1 /S:R 1/8
>     0b08+0.1
status 0

### the failure mark is saved too, so a restored one silences the switch
$ /F:99/S:S /S:R/F:99 /O:99
> ?Max fractional digits must be [0..71], ignored.
> ?Illegal base "99", must be [2..36] or 60, ignored.
status 1

### continuous mode is not saved
$ /S:S /C /S:R
> Qiro>
status 0

### continuous mode is not restored either
$ /C /S:S /NC /S:R 1
>     1
status 0

### /S:I restores the start-up settings but keeps quiet mode and the saved copy
$ /O16/B/F:3/D:1/S:I 255.5 /S:Q/S:I 1 /S:E/F:2/S:S/S:I 1/3 /S:R 1/3
>     255.5    0.333333333333    0.33
status 0

### /S:I and /S:E clear the failure mark within a switch
$ /F:99/S:I/O:99 /F:99/S:E/O:99 /F:99/O:99
> ?Max fractional digits must be [0..71], ignored.
> ?Illegal base "99", must be [2..36] or 60, ignored.
> ?Max fractional digits must be [0..71], ignored.
> ?Illegal base "99", must be [2..36] or 60, ignored.
> ?Max fractional digits must be [0..71], ignored.
status 1

### the option setter traces at level 8, closing what it opened
# The trace of /D:8 itself is not shown, the one of /D (down to level 1) is
# closed; /F and /O show their value.
$ /D:8 /S:E /M /F /O /D /ND
>  calswitch(/S:E) calswitch(S:E)setopt(S:E)  calswitch(/M) calswitch(M)setopt(M)  calswitch(/F) calswitch(F)setopt(F=1)  calswitch(/O) calswitch(O)setopt(O?Illegal base "1", must be [2..36] or 60, ignored.
> =1)  calswitch(/D) calswitch(D)setopt(D) \c
status 1
