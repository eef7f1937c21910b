// What a player answers when asked for its turn. Players decide; the match
// loop alone applies a move, animates it and opens the menus.
#pragma once

struct Decision {
  enum class Kind {
    Waiting,    // nothing yet: ask again next frame
    Move,       // a stone on (row, column), a legal cell of the match
    OpenMenu,   // the player asked for the pause menu
    BrokenOff,  // the program is closing or leaving the match: no move
    Undo,       // a human asked to take moves back: no move
    Hint,       // a human asked for a hint: no move
    NewMatch,   // a human asked for a new match with the same sides: no move
  };
  Kind kind = Kind::Waiting;
  int row = -1;
  int column = -1;
  // A move asked for in the same look as the pause menu: the menu opens
  // once the move has been played.
  bool menuAfterMove = false;

  static Decision Move(int row, int column) { return {Kind::Move, row, column, false}; }
  static Decision Of(Kind kind) { return {kind, -1, -1, false}; }
};
