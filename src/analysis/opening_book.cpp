// filled in by the chess core work
