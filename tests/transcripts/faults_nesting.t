# Nesting and balance: parentheses and prefix groups as deep as a line
# allows, unbalanced quotes and parentheses, and the limits of macros and
# command files meeting each other.

### parentheses and prefix groups nest as deep as a line allows
# 79 parentheses and 52 negated groups fill 159 and 157 characters; with 53
# groups the argument is 160 characters long and is refused.
$ '(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))' '-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(1))))))))))))))))))))))))))))))))))))))))))))))))))))' '-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(1)))))))))))))))))))))))))))))))))))))))))))))))))))))'
>     1    1
> ?Argument longer than 159 characters, ignored.
status 1

### an unclosed quote takes the rest of the typed line
# A double-quoted text is printed, an apostrophe's text does nothing.
$ /C
< "a 1+1 2
< 'b 3 4
< 5
< /Q
> Qiro>
> a 1+1 2Qiro>
> Qiro>
>     5
> Qiro>
status 0

### an unclosed string in a command file keeps the line's newline
$ /L:u.cal
file u.cal
| "abc
| "def\\n
> abc
> def
>
status 0

### unbalanced parentheses around a macro call
# A list that opens twice has no ")" of its own; one ")" too many is left to
# the expression behind the call.
$ 'AnyLog((8,2)' 'AnyLog(8,2))' '(AnyLog(8,2)' 'AnyLog(8,(2)'
> ?Macro argument list not terminated
> ?Unmatched ")".
> ?Unmatched "(".
> ?Macro argument list not terminated
status 1

### a macro and a file that call each other stop at the file limit
# Each level is one expansion and one file: the twelfth file comes before
# the twenty-first expansion. The statements inside run quietly, as every
# macro's do.
$ "M='/L:m.cal'" '$M' 1
file m.cal
| $M
> ?QIRO file nested too deep; max depth=10
>     0    1
status 1

### an error suffix macro that calls itself stops at the macro limit
$ "CalESuffix='$CalESuffix'" 1/0 2
> ?Division by Zero
> ?Max nested macro depth exceeded; max=20.
>     2
status 1
