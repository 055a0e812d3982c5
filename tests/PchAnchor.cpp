// The one source of the targets that own the test folders' precompiled headers.
