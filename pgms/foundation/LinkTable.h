#pragma once
// The one way the engine declares links to parts of the game that are built
// later: a table (a struct of std::function members, one per operation of
// the class it stands for) with a static Quiet () that gives every member
// its quiet default. The live table starts quiet; the owning unit or a test
// fills members; a member a caller cleared answers with its quiet default.
// TScoped_Links installs other entries for a scope.
#include <utility>

template <class Table>
Table& Links_Of() {
  static Table Live = Table::Quiet();
  return Live;
}

template <class Table>
const Table& Quiet_Links_Of() {
  static const Table Quiet = Table::Quiet();
  return Quiet;
}

// Every entry back to its quiet default.
template <class Table>
void Reset_Links_Of() {
  Links_Of<Table>() = Table::Quiet();
}

// The live entry when set, else the quiet default.
template <class Table, class F>
const F& Link_Of(F Table::*Member) {
  const F& Entry = Links_Of<Table>().*Member;
  return Entry ? Entry : Quiet_Links_Of<Table>().*Member;
}

// Puts the table as it was back at the end of the scope.
template <class Table>
class TScoped_Links {
public:
  TScoped_Links() : Saved(Links_Of<Table>()) {}
  ~TScoped_Links() { Links_Of<Table>() = std::move(Saved); }
  TScoped_Links(const TScoped_Links&) = delete;
  TScoped_Links& operator=(const TScoped_Links&) = delete;

private:
  Table Saved;
};
