/* Stands for a DLL another program dropped beside ours. */
__declspec(dllexport) int bv_planted(void) { return 1; }
