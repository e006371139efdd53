// The target of this file builds the precompiled headers that the libraries reuse.
