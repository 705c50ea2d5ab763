// The list of a building's secondary members, NAME.sec beside the building file NAME.idx: members
// whose failure is listed in the story curve and passed over, instead of ending the building's
// calculation. One entry a line, its three fields separated by blanks or tabs:
//   STORY KIND MEMBERS
// STORY the story curve's base name (S1 for S1.sum), KIND `column`, `wall` (RC wall) or `brick`
// (brick wall), MEMBERS a member's position in that kind's member file counted from 1 (as the
// member programs' check logs count them), a range `2-4`, or `all`. `#` starts a comment that runs
// to the line end; empty lines are free.
#pragma once

#include <string>
#include <vector>

#include "common/reader.h"

namespace storysum {

enum class MemberKind { column, wall, brick };

// "column", "wall", "brick": the kind as the list names it.
const char* kind_word(MemberKind kind);
// "columns", "RC walls", "brick walls": a story's members of the kind, for messages.
const char* kind_plural(MemberKind kind);

struct SecondaryEntry {
  std::string story;  // base name of the story curve file
  MemberKind kind = MemberKind::column;
  bool all = false;         // every member of the kind
  int first = 0, last = 0;  // positions from 1 (first == last for one member); unused for all
  int line = 0;             // where the entry stands in the file
};

// A member that the list marks, as a story's summation found it.
struct SecondaryMember {
  std::string story;
  MemberKind kind = MemberKind::column;
  int position = 0;   // in its member file, from 1
  std::string title;  // its name text, trimmed
  float peak = 0;     // the largest shear of its curve, kN (all `num` like members together)
};

struct SecondaryList {
  std::string file;  // the name its messages show
  std::vector<SecondaryEntry> entries;
};

// Reads the whole list. A line that is not an entry stops with "\nFILE:LINE: FIELD: ..." (FIELD
// story, kind or members).
SecondaryList read_secondary_list(common::TextReader& in);

// The list's text, one entry a line, as read_secondary_list reads it back.
std::string secondary_list_text(const SecondaryList& list);

// The stop for an entry whose field does not fit the building or the story: "\nFILE:LINE: FIELD:
// TEXT".
[[noreturn]] void refuse_entry(const SecondaryList& list, const SecondaryEntry& e,
                               const char* field, const std::string& text);

// Which of a story's `count` members of `kind` the list marks, by position from 0. An entry of the
// story that names a member beyond `count` stops (refuse_entry, field members).
std::vector<bool> marked_members(const SecondaryList& list, const std::string& story,
                                 MemberKind kind, int count);

// Whether the list has an entry for the story (of any kind).
bool names_story(const SecondaryList& list, const std::string& story);

}  // namespace storysum
