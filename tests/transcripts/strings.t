# String literals: escapes and the insertion of variables in braces.

### the escape letters
$ '"a\tb|\\|\"|\{X}|\b\e\f\r|\n"'
> a\tb|\\|"|{X}|\x08\e\f\r|
status 0

### a backslash before any other character keeps that character
$ '"\q\w|rest"' '"end\'
> qw|restend\c
status 0

### numeric escapes read a whole decimal number
# \65.9 and \65e end with the fraction and the empty exponent; \300 keeps the
# low eight bits (a comma); 0B16 reads 41 in base 16.
$ '"\65|\65.9|\65e|\300|\0B16+41|\0B16-1\n"'
> A|A|A|,|A|\xff
status 0

### numeric escapes are decimal in any input base
$ /I:16 '"\65\66\n"'
> AB
status 0

### a NUL escape ends the text for every later reader
$ '"x\0y|"' 'S="x\0y"' '"{$S}|"'
> xx|\c
status 0

### a numeric escape that the number reader refuses fails the statement
$ '"a\0B99"' '"b"'
> ?Base Prefix (99) must be [2..36] or 60.
> b\c
status 1

### substitutions of values, texts and names that are missing
$ '"{Pi}|{pi}|{$CalVer}|{$Pi}|{$NOSUCH}|{NOSUCH}|"' '"{abc"'
> 3.14159265359|3.14159265359|QIRO V4.0 beta  Buffer=4kb  |?$Pi|?Undef-Macro.|?Undef-Var.|?Illegal String Syntax.abc\c
status 0

### a value is written in the output base of the last expression
$ /O:16 '"{Pi}|"' 1 '"{Pi}"'
> 3.14159265359|    #1#3.243F6A9
status 0

### the closing brace may stand behind the closing quote
$ '"a{"}b"'
> a?Undef-Var.b\c
status 0

### a result longer than 159 characters fails the statement
# 159 characters fit; one more is reported, and the variable keeps its text.
$ 'T="abcdefghij"' '"{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}abcdefghi"' '"{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}|"' 'U="old"' 'U="{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}{$T}|"' '"[{$U}]"'
> abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghi?String longer than 159 characters.
> ?String longer than 159 characters.
> [old]\c
status 1

### a string variable keeps its text when it is given a number
$ 'S="abc"' 'S=5' '"{$S}/{S}"'
>     S=5abc/5
status 0

### a bare string is printed even while results are not
$ /S:Q '"a%d%s\n"' 3 'S="b"' '"{$S}\n"'
> a%d%s
> b
status 0

### the trace at debug level 4 shows the literal
$ /D:4 '"a{pi}"'
>
> qsset("a{pi}")
>  getdata(pi=3.14159=NULL)a3.14159265359\c
status 0
