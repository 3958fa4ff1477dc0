# The help viewer with help files of the test's own: topics and how they
# match, the banner, section headings, the directory and its fallbacks,
# and the printed-page layout used when standard output is not a terminal.

### /H alone shows the banner and every DEFAULT section of every help file
# Section numbers count the headings of all files; the heading shown is the
# last one met before the text.
$ /H
file sys/calibdir.cal
| ; the help files, in search order
| *one.hlp
| *two.hlp   the second file
file sys/one.hlp
| ;HelpStart:DEFAULT
| Default text of one.
| ;HelpEnd
| ;HelpSection:First chapter
| ;HelpStart:FACTOR
| Listed as FACTOR.
| ;HelpEnd
file sys/two.hlp
| ;HelpSection:Second chapter
| ;HelpStart:default,OUTER
| Default text of two.
| ;HelpEnd
> QIRO\tCalculator for the command line\tVersion 4.0 beta   27-Mar-1991
> Written by the Qiro developers for people who work in a terminal.
> Free software: use it, copy it, change it and pass it on.
> It comes with no warranty of any kind; check results that matter.
> Numbers are IEEE doubles: about 15 significant decimal digits.
> The help text is read from the help files named in calibdir.cal.
>
> Default text of one.
>
> Section 2:  Second chapter
> --------------------------
>
> Default text of two.
status 0

### without arguments and with --help the program shows the default help
$ --help
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:DEFAULT
| Default text.
| ;HelpEnd
> QIRO\tCalculator for the command line\tVersion 4.0 beta   27-Mar-1991
> Written by the Qiro developers for people who work in a terminal.
> Free software: use it, copy it, change it and pass it on.
> It comes with no warranty of any kind; check results that matter.
> Numbers are IEEE doubles: about 15 significant decimal digits.
> The help text is read from the help files named in calibdir.cal.
>
> Default text.
status 0

### a topic matches whole items of a topic list, in any letter case
$ /H:factor
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:FACTOR
| Listed as FACTOR.
| ;HelpEnd
| ;HelpStart:ABS,FACTOR,GCD
| Listed as ABS,FACTOR,GCD.
| ;HelpEnd
| ;HelpStart:FACTORS
| Listed as FACTORS.
| ;HelpEnd
| ;HelpStart:ABS, FACTOR
| Listed as ABS, FACTOR with a blank.
| ;HelpEnd
| ;HelpStart:XFACTOR,FACTOR2
| Listed as XFACTOR,FACTOR2.
| ;HelpEnd
| ;HelpStart:GCD,Factor
| Listed as GCD,Factor.
| ;HelpEnd
> Listed as FACTOR.
> Listed as ABS,FACTOR,GCD.
> Listed as GCD,Factor.
status 0

### sections nest; an inner one can be asked for alone
$ /H:inner /H:outer
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:OUTER
| Outer text.
| ;HelpStart:INNER
| Inner text.
| ;HelpEnd
| Outer text after the inner section.
| ;HelpEnd
> Inner text.
> Outer text.
> Inner text.
> Outer text after the inner section.
status 0

### several topics show every matching section once, in file order
$ /H:b,a
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:A,B
| Text of A and B.
| ;HelpEnd
| ;HelpStart:B
| Text of B.
| ;HelpEnd
> Text of A and B.
> Text of B.

### a topic found nowhere gives the message with a single percent sign
$ /H:nosuch 1
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:A
| Text of A.
| ;HelpEnd
> %Help not available on "nosuch"
>     1
status 1

### help after a result starts on a line of its own
$ 2+2 /H:a
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:A
| Text of A.
| ;HelpEnd
>     4
> Text of A.

### headings from section 10 on are underlined by one dash more
$ /H:a
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpSection:One
| ;HelpSection:Two
| ;HelpSection:Three
| ;HelpSection:Four
| ;HelpSection:Five
| ;HelpSection:Six
| ;HelpSection:Seven
| ;HelpSection:Eight
| ;HelpSection:Nine
| ;HelpStart:A
| Text of A.
| ;HelpSection:Ten
| More text of A.
| ;HelpEnd
>
> Section 9:  Nine
> ----------------
>
> Text of A.
>
> Section 10:  Ten
> ----------------
>
> More text of A.

### a help file that cannot be opened is reported, and the next one searched
$ /H:a
file sys/calibdir.cal
| *gone.hlp
| *one.hlp
file sys/one.hlp
| ;HelpStart:A
| Text of A.
| ;HelpEnd
> ?Cannot open help file *gone.hlp: No such file or directory.
> Text of A.
status 1

### without the directory the viewer falls back on calhelp0.cal of the system folder, never the current one
$ /H:a
file sys/calhelp0.cal
| ;HelpStart:A
| Text of A from the system folder.
| ;HelpEnd
file calhelp0.cal
| ;HelpStart:A
| Text of A from the current folder.
| ;HelpEnd
> ?Cannot open QIRO's Master Help Directory file *calibdir.cal: No such file or directory.
>  Trying default help.
> Text of A from the system folder.
status 1

### without the directory, a calhelp0.cal in the current folder alone is not read
$ /H:a
file calhelp0.cal
| ;HelpStart:A
| Text of A from the current folder.
| ;HelpEnd
> ?Cannot open QIRO's Master Help Directory file *calibdir.cal: No such file or directory.
>  Trying default help.
> %Help not available on "a"
status 1

### without the directory and its fallback only the first report shows
$ /H:a
> ?Cannot open QIRO's Master Help Directory file *calibdir.cal: No such file or directory.
>  Trying default help.
> %Help not available on "a"
status 1

### @ searches only the named file, without the directory
$ /H:a@mine.hlp /H:b@mine.hlp
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:A
| A from the directory.
| ;HelpEnd
file mine.hlp
| ;HelpStart:A
| A from mine.hlp.
| ;HelpEnd
> A from mine.hlp.
> %Help not available on "b"
status 1

### @@ names the file to use only when the directory is missing
$ /H:a@@mine.hlp
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:A
| A from the directory.
| ;HelpEnd
file mine.hlp
| ;HelpStart:A
| A from mine.hlp.
| ;HelpEnd
> A from the directory.

### @@ falls back on the named file
$ /H:a@@mine.hlp
file mine.hlp
| ;HelpStart:A
| A from mine.hlp.
| ;HelpEnd
> ?Cannot open QIRO's Master Help Directory file *calibdir.cal: No such file or directory.
>  Trying default help.
> A from mine.hlp.
status 1

### a quoted topic list lets further switches follow
$ '/H:"a,b"/O:16' 255
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:B
| Text of B.
| ;HelpEnd
> Text of B.
>     #FF
status 0

### two quotes alone ask for the quote character itself
$ '/H:""'
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:"
| Text of the quote.
| ;HelpEnd
> Text of the quote.

### at most five topics are taken; the rest is left to the switch letters
$ /H:a,b,c,d,e,z
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:E
| Text of E.
| ;HelpEnd
| ;HelpStart:Z
| Text of Z.
| ;HelpEnd
> Text of E.
> ?Invalid switch syntax "Z", ignored.

### a topic longer than 29 characters goes on as the next topic
$ /H:ABCDEFGHIJABCDEFGHIJABCDEFGHIinner
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:INNER
| Text of INNER.
| ;HelpEnd
> Text of INNER.

### a slash belongs to the topic
$ /H:/L
file sys/calibdir.cal
| *one.hlp
file sys/one.hlp
| ;HelpStart:/L,L
| Text of /L.
| ;HelpEnd
> Text of /L.

### names in the help directory may lead anywhere, backslashes included
$ /H:a
file sys/calibdir.cal
| #docs\\one.hlp
file home/docs/one.hlp
| ;HelpStart:A
| Text of A from the home directory.
| ;HelpEnd
> Text of A from the home directory.

### the whole text to a file is laid out in pages of 60 lines
# A heading never starts in the last 25 lines of a page, HelpPage starts a
# new page, and a page that is full starts the next one.
$ '/H:?'
file sys/calibdir.cal
| *pages.hlp
file sys/pages.hlp
| ;HelpStart:A
| a01
| a02
| a03
| a04
| a05
| a06
| a07
| a08
| a09
| a10
| a11
| a12
| a13
| a14
| a15
| a16
| a17
| a18
| a19
| a20
| a21
| a22
| a23
| a24
| a25
| a26
| a27
| a28
| a29
| a30
| ;HelpEnd
| ;HelpSection:Late
| ;HelpStart:B
| b01
| b02
| b03
| ;HelpEnd
| ;HelpPage
| ;HelpStart:C
| c01
| c02
| c03
| c04
| c05
| c06
| c07
| c08
| c09
| c10
| c11
| c12
| c13
| c14
| c15
| c16
| c17
| c18
| c19
| c20
| c21
| c22
| c23
| c24
| c25
| c26
| c27
| c28
| c29
| c30
| c31
| c32
| c33
| c34
| c35
| c36
| c37
| c38
| c39
| c40
| c41
| c42
| c43
| c44
| c45
| c46
| c47
| c48
| c49
| c50
| c51
| c52
| c53
| c54
| c55
| c56
| c57
| c58
| c59
| c60
| c61
| c62
| ;HelpEnd
> QIRO\tCalculator for the command line\tVersion 4.0 beta   27-Mar-1991
> Written by the Qiro developers for people who work in a terminal.
> Free software: use it, copy it, change it and pass it on.
> It comes with no warranty of any kind; check results that matter.
> Numbers are IEEE doubles: about 15 significant decimal digits.
> The help text is read from the help files named in calibdir.cal.
>
> a01
> a02
> a03
> a04
> a05
> a06
> a07
> a08
> a09
> a10
> a11
> a12
> a13
> a14
> a15
> a16
> a17
> a18
> a19
> a20
> a21
> a22
> a23
> a24
> a25
> a26
> a27
> a28
> a29
> a30
> \f
> Section 1:  Late
> ----------------
>
> b01
> b02
> b03
> \fc01
> c02
> c03
> c04
> c05
> c06
> c07
> c08
> c09
> c10
> c11
> c12
> c13
> c14
> c15
> c16
> c17
> c18
> c19
> c20
> c21
> c22
> c23
> c24
> c25
> c26
> c27
> c28
> c29
> c30
> c31
> c32
> c33
> c34
> c35
> c36
> c37
> c38
> c39
> c40
> c41
> c42
> c43
> c44
> c45
> c46
> c47
> c48
> c49
> c50
> c51
> c52
> c53
> c54
> c55
> c56
> c57
> c58
> c59
> c60
> \fc61
> c62
