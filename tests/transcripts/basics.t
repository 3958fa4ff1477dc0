# Statements given as program arguments: each result follows the one before
# it on the same line, and the last one's newline is printed at the end.

### one expression
$ 2+2
>     4
status 0

### assignments print their name and share the line with later results
$ A=3 B=4 A*B
>     A=3    B=4    12
status 0

### a failed statement reports its error and the run goes on
$ 1/0 2+2
> ?Division by Zero
>     4
status 1
