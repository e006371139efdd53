// The target of this file builds the precompiled headers that every test executable reuses.
