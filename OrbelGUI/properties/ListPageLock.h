#pragma once

class WinLockButton;

// The lock button of the list pages: a shared lock state as the button's checked state (no signal,
// so nothing is applied), differing states as the mixed padlock.
void showListLock(WinLockButton* button, bool shared, bool locked);
