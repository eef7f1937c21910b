// The hand-over between screens, as the loops see it. A screen that starts
// another one does not call it: it asks for it and returns, and the program's
// entry runs the screen asked for. While a hand-over is pending, every loop
// ends through its LoopMayGoOn check, so that the running screen, and the
// match it lies in, return. Which screen comes next is the flow's business.
#pragma once

void BeginHandOver();
bool HandOverPending();
// The entry has taken the request: loops may run again.
void EndHandOver();
