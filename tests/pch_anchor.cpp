// The precompiled headers of the tests are built with this target's flags;
// a target needs one file of its own for that.
