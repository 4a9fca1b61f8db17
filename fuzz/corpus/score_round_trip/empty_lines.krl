


BOB;5

