/*
 * Turns the text of a secondary-member list into entries and tells, for one story and kind, which
 * members those entries mark. Reading checks only the form of a line; whether a position exists is
 * checked later in marked_members, which is given the member count. Each entry keeps its line
 * number so that this later refusal can still point into the file. A refusal is thrown as a
 * common::Stop, so the first bad entry met ends the work.
 */
#include "storysum/secondary_list.h"

#include <cctype>
#include <cstdio>

#include "common/stop.h"

namespace storysum {
namespace {

// The kinds the reader tries: a new MemberKind needs a place here as well as in both switches, or
// its entries are refused.
constexpr MemberKind kKinds[] = {MemberKind::column, MemberKind::wall, MemberKind::brick};

// The words of a line, up to its comment.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::string w;
  for (char c : line) {
    // A # ends the line even inside a word, so 3#x gives the word 3.
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

// A position: digits only, 1 or more, within an int.
bool read_position(const std::string& text, int& value) {
  // At most nine digits, leading zeros included, keep std::stoi from overflowing: 999999999 fits a
  // 32-bit int, ten digits may not.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::stoi(text);
  return value >= 1;
}

[[noreturn]] void refuse(const std::string& file, int line, const char* field,
                         const std::string& text) {
  throw common::Stop::report("\n" + file + ":" + std::to_string(line) + ": " + field + ": " + text);
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// MEMBERS as the list writes it: "all", "3" or "2-4".
std::string members_text(const SecondaryEntry& e) {
  // Tested first, because first and last stay 0 for such an entry.
  if (e.all) return "all";
  if (e.first == e.last) return std::to_string(e.first);
  return std::to_string(e.first) + "-" + std::to_string(e.last);
}

}  // namespace

const char* kind_word(MemberKind kind) {
  switch (kind) {
    case MemberKind::column:
      return "column";
    case MemberKind::wall:
      return "wall";
    case MemberKind::brick:
      return "brick";
  }
  return "";
}

const char* kind_plural(MemberKind kind) {
  switch (kind) {
    case MemberKind::column:
      return "columns";
    case MemberKind::wall:
      return "RC walls";
    case MemberKind::brick:
      return "brick walls";
  }
  return "";
}

SecondaryList read_secondary_list(common::TextReader& in) {
  SecondaryList list;
  list.file = in.name();
  while (in.peek() != EOF) {
    // Taken before the read moves the reader past the line.
    const int line = in.line();
    const std::vector<std::string> w = words_of(in.read_line("an entry"));
    if (w.empty()) continue;
    // Does not return, since refuse throws; the uses of w[1] and w[2] below rely on that.
    auto missing = [&](const char* field, const char* what) {
      refuse(list.file, line, field, std::string("expected ") + what + ", found the line end");
    };
    SecondaryEntry e;
    e.line = line;
    e.story = w[0];
    if (w.size() < 2) missing("kind", "column, wall or brick");
    bool known = false;
    for (MemberKind k : kKinds)
      if (w[1] == kind_word(k)) {
        e.kind = k;
        known = true;
      }
    if (!known)
      refuse(list.file, line, "kind", "expected column, wall or brick, found " + quoted(w[1]));
    if (w.size() < 3) missing("members", "a position from 1, a range such as 2-4, or all");
    const std::string& m = w[2];
    // A leading dash leaves an empty first half, and 2-4-5 a second half of 4-5; read_position
    // refuses both.
    const size_t dash = m.find('-');
    if (m == "all") {
      e.all = true;
    } else if (dash == std::string::npos ? read_position(m, e.first)
                                         : read_position(m.substr(0, dash), e.first) &&
                                               read_position(m.substr(dash + 1), e.last)) {
      // A single position becomes a range of one, 3 as 3 to 3, so marked_members needs no case for
      // it.
      if (dash == std::string::npos) e.last = e.first;
      if (e.last < e.first)
        refuse(list.file, line, "members",
               "the range " + quoted(m) + " names no member: its end lies before its start");
    } else {
      refuse(list.file, line, "members",
             "expected a position from 1, a range such as 2-4, or all, found " + quoted(m));
    }
    // A range written with blanks ends up here: in "S1 wall 2 - 4" the dash is a fourth word.
    if (w.size() > 3)
      refuse(list.file, line, "members",
             "expected the line end after " + quoted(m) + ", found " + quoted(w[3]) +
                 " (a comment starts with #)");
    list.entries.push_back(e);
  }
  return list;
}

std::string secondary_list_text(const SecondaryList& list) {
  std::string text;
  for (const SecondaryEntry& e : list.entries)
    text += e.story + " " + kind_word(e.kind) + " " + members_text(e) + "\n";
  return text;
}

void refuse_entry(const SecondaryList& list, const SecondaryEntry& e, const char* field,
                  const std::string& text) {
  refuse(list.file, e.line, field, text);
}

std::vector<bool> marked_members(const SecondaryList& list, const std::string& story,
                                 MemberKind kind, int count) {
  std::vector<bool> marked(count > 0 ? size_t(count) : 0, false);
  for (const SecondaryEntry& e : list.entries) {
    if (e.story != story || e.kind != kind) continue;
    // Checking last is enough, as the reader keeps first at or below it. An entry for all is
    // refused only when the story has no member of the kind.
    if (e.all ? count <= 0 : e.last > count)
      refuse_entry(list, e, "members",
                   quoted(members_text(e)) + " names no member of the story: " + story + " has " +
                       std::to_string(count) + " " + kind_plural(kind));
    // Positions count from 1 and flags from 0: 2-3 sets marked[1] and marked[2]. Overlapping
    // entries just set a flag again.
    for (int p = e.all ? 1 : e.first; p <= (e.all ? count : e.last); ++p)
      marked[size_t(p - 1)] = true;
  }
  return marked;
}

bool names_story(const SecondaryList& list, const std::string& story) {
  for (const SecondaryEntry& e : list.entries)
    if (e.story == story) return true;
  return false;
}

}  // namespace storysum
