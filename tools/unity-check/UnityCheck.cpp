// Checks the build's unity batches for ways a batch can change what a source
// means without a compile error. A batch is one file that includes several
// sources of a folder, so whatever an earlier source leaves behind reaches
// every later source of that batch:
//   - a macro it defines and never undefines, whose name a later source uses;
//   - a using-directive at namespace scope (global, named or anonymous), whose
//     namespace declares a name that a later source uses unqualified;
//   - a file-local function (anonymous namespace or static) of the same name
//     as a file-local function of another source of the batch: one overload
//     set, so a call may pick the other source's function;
//   - a file-local name that an unqualified call of a later source may now
//     find instead of (or beside) what it found alone.
// The check reads the sources as tokens, not as the compiler does: it errs
// towards reporting, and a report is settled by listing the source in
// ORQ_UNITY_APART or ORQ_UNITY_ALONE (CMakeLists.txt), or by renaming.
//
// Usage: orq_unity_check [--root DIR] --scan DIR... BATCH...
//   --root DIR   paths in the report are shown relative to DIR
//   --scan DIR   a folder whose headers and sources declare namespaces the
//                using-directives may name (searched recursively)
//   BATCH        a generated batch file, or a folder searched for them
// Exit code 0 when every batch is clean, 1 when one is not, 2 on bad usage.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace unity_check {

enum class TKind { Identifier, Number, String, Punct };

struct TToken {
  TKind Kind;
  std::string Text;
  int Line;
};

struct TDirective {
  std::string Name;  // define, undef, if, ...
  std::string Macro;  // for define / undef
  std::vector<std::string> Identifiers;  // of conditions
  int Line;
};

struct TLexed {
  std::vector<TToken> Tokens;
  std::vector<TDirective> Directives;
};

bool Is_Ident_Start(char C) { return std::isalpha(static_cast<unsigned char>(C)) || C == '_'; }
bool Is_Ident_Char(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

// Identifiers of a preprocessor line's text.
std::vector<std::string> Identifiers_Of(const std::string& Text) {
  std::vector<std::string> Result;
  for (size_t I = 0; I < Text.size();) {
    if (Is_Ident_Start(Text[I])) {
      size_t J = I;
      while (J < Text.size() && Is_Ident_Char(Text[J])) ++J;
      Result.push_back(Text.substr(I, J - I));
      I = J;
    } else if (std::isdigit(static_cast<unsigned char>(Text[I]))) {
      while (I < Text.size() && Is_Ident_Char(Text[I])) ++I;
    } else {
      ++I;
    }
  }
  return Result;
}

TLexed Lex(const std::string& S) {
  TLexed Out;
  int Line = 1;
  bool Line_Start = true;
  size_t I = 0;
  const size_t N = S.size();
  auto Skip_Block_Comment = [&] {
    I += 2;
    while (I + 1 < N && !(S[I] == '*' && S[I + 1] == '/')) {
      if (S[I] == '\n') ++Line;
      ++I;
    }
    I = std::min(N, I + 2);
  };
  while (I < N) {
    const char C = S[I];
    if (C == '\n') {
      ++Line;
      Line_Start = true;
      ++I;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(C))) {
      ++I;
      continue;
    }
    if (C == '/' && I + 1 < N && S[I + 1] == '/') {
      while (I < N && S[I] != '\n') ++I;
      continue;
    }
    if (C == '/' && I + 1 < N && S[I + 1] == '*') {
      Skip_Block_Comment();
      continue;
    }
    if (C == '#' && Line_Start) {
      // A directive runs to the end of the line, continuations included;
      // comments inside it are dropped.
      const int Start_Line = Line;
      std::string Text;
      ++I;
      while (I < N && S[I] != '\n') {
        if (S[I] == '\\' && I + 1 < N && S[I + 1] == '\n') {
          I += 2;
          ++Line;
          Text += ' ';
        } else if (S[I] == '/' && I + 1 < N && S[I + 1] == '/') {
          while (I < N && S[I] != '\n') ++I;
        } else if (S[I] == '/' && I + 1 < N && S[I + 1] == '*') {
          Skip_Block_Comment();
          Text += ' ';
        } else {
          Text += S[I++];
        }
      }
      std::vector<std::string> Words = Identifiers_Of(Text);
      TDirective D{Words.empty() ? std::string() : Words[0], std::string(), {}, Start_Line};
      if ((D.Name == "define" || D.Name == "undef") && Words.size() > 1) D.Macro = Words[1];
      if (D.Name == "if" || D.Name == "ifdef" || D.Name == "ifndef" || D.Name == "elif" || D.Name == "elifdef" ||
          D.Name == "elifndef")
        D.Identifiers.assign(Words.begin() + 1, Words.end());
      // What a macro's body names is used wherever the macro is.
      if (D.Name == "define" && Words.size() > 2) D.Identifiers.assign(Words.begin() + 2, Words.end());
      if (!D.Name.empty()) Out.Directives.push_back(D);
      continue;
    }
    Line_Start = false;
    // Raw strings, with any encoding prefix.
    if (C == 'R' || C == 'u' || C == 'U' || C == 'L') {
      size_t J = I;
      while (J < N && (S[J] == 'u' || S[J] == '8' || S[J] == 'U' || S[J] == 'L')) ++J;
      if (J + 1 < N && S[J] == 'R' && S[J + 1] == '"') {
        const size_t Open = S.find('(', J + 2);
        if (Open != std::string::npos) {
          const std::string Close = ")" + S.substr(J + 2, Open - J - 2) + "\"";
          size_t End = S.find(Close, Open);
          End = End == std::string::npos ? N : End + Close.size();
          for (size_t K = I; K < End; ++K)
            if (S[K] == '\n') ++Line;
          Out.Tokens.push_back({TKind::String, "\"\"", Line});
          I = End;
          continue;
        }
      }
    }
    if (Is_Ident_Start(C)) {
      size_t J = I;
      while (J < N && Is_Ident_Char(S[J])) ++J;
      // An encoding prefix belongs to the literal after it.
      if (J < N && (S[J] == '"' || S[J] == '\'') &&
          (S.compare(I, J - I, "u8") == 0 || S.compare(I, J - I, "u") == 0 || S.compare(I, J - I, "U") == 0 ||
           S.compare(I, J - I, "L") == 0)) {
        I = J;
        continue;
      }
      Out.Tokens.push_back({TKind::Identifier, S.substr(I, J - I), Line});
      I = J;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(C)) || (C == '.' && I + 1 < N && std::isdigit(static_cast<unsigned char>(S[I + 1])))) {
      size_t J = I;
      while (J < N && (Is_Ident_Char(S[J]) || S[J] == '.' || S[J] == '\'' ||
                       ((S[J] == '+' || S[J] == '-') && (S[J - 1] == 'e' || S[J - 1] == 'E' || S[J - 1] == 'p' || S[J - 1] == 'P'))))
        ++J;
      Out.Tokens.push_back({TKind::Number, S.substr(I, J - I), Line});
      I = J;
      continue;
    }
    if (C == '"' || C == '\'') {
      size_t J = I + 1;
      while (J < N && S[J] != C && S[J] != '\n') J += S[J] == '\\' ? 2 : 1;
      Out.Tokens.push_back({TKind::String, C == '"' ? "\"\"" : "''", Line});
      I = std::min(N, J + 1);
      continue;
    }
    if (C == ':' && I + 1 < N && S[I + 1] == ':') {
      Out.Tokens.push_back({TKind::Punct, "::", Line});
      I += 2;
      continue;
    }
    if (C == '-' && I + 1 < N && S[I + 1] == '>') {
      Out.Tokens.push_back({TKind::Punct, "->", Line});
      I += 2;
      continue;
    }
    Out.Tokens.push_back({TKind::Punct, std::string(1, C), Line});
    ++I;
  }
  return Out;
}

const std::set<std::string>& Keywords() {
  static const std::set<std::string> Words = {
      "alignas", "alignof", "and", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char",
      "char8_t", "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "compl", "concept", "const",
      "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype", "default", "delete", "do",
      "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend",
      "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "nullptr", "operator",
      "or", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return", "short",
      "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
      "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
      "virtual", "void", "volatile", "wchar_t", "while", "xor", "override", "final", "std"};
  return Words;
}

// Words after which a name is an expression, not a declared name.
const std::set<std::string>& Expression_Words() {
  static const std::set<std::string> Words = {"return", "else", "new", "delete", "throw", "case", "sizeof",
                                              "co_return", "co_await", "co_yield", "goto", "do", "not", "and",
                                              "or", "xor", "typeid", "decltype", "alignof", "noexcept", "using",
                                              "namespace", "operator", "template", "typename", "friend"};
  return Words;
}

// A name one source declares at namespace scope.
struct TDeclared {
  std::string Name;
  std::string Space;  // the enclosing named namespaces, "" for the global one
  bool File_Local = false;
  bool Function = false;
  bool Using = false;  // a using-declaration: perhaps functions
  int Line = 0;
};

struct TUse {
  std::string Name;
  std::string Space;  // the named namespaces around the use
  int Line = 0;
  bool Call = false;
  bool Qualifier = false;  // before "::"
  bool In_Member = false;  // in a member function's body
};

struct TUsing_Directive {
  std::string Space;  // as written, e.g. "effects" or "std::literals"
  std::string Where;  // the named namespaces around it
  int Line = 0;
};

struct TSource {
  std::string Path;  // as shown in reports
  std::vector<TDeclared> Declared;
  std::vector<TUse> Uses;  // unqualified names outside directives
  std::set<std::string> Inner_Names;  // declared as locals, parameters or members
  std::set<std::string> Member_Names;  // members of its classes
  std::vector<TUsing_Directive> Directives;  // at namespace scope
  std::set<std::string> All_Directives;  // by last component, in functions too
  std::map<std::string, int> Macros_Left;  // defined and not undefined, with the line
  std::set<std::string> Macros_Defined;
  std::map<std::string, int> Directive_Uses;  // names in conditions and macro bodies
  // Names each named namespace declares here, by its last component.
  std::map<std::string, std::set<std::string>> Space_Names;
  // Namespaces a named namespace takes in by a directive of its own.
  std::map<std::string, std::set<std::string>> Space_Includes;
};

std::string Last_Part(const std::string& Space) {
  const size_t Colon = Space.rfind("::");
  return Colon == std::string::npos ? Space : Space.substr(Colon + 2);
}

enum class TScope { Named, Anonymous, Linkage, Class, Enum, Body };

struct TFrame {
  TScope Kind;
  std::string Space;  // the named namespaces outside and including this frame
  bool Anonymous_Inside = false;  // inside an anonymous namespace at some depth
  bool Scoped_Enum = false;
  bool Member = false;  // a member function's body, or inside one
};

class TParser {
 public:
  TParser(const TLexed& L, TSource& Out) : T(L.Tokens), Src(Out) {}

  void Run() {
    Stack.push_back({TScope::Named, "", false});
    Statement_Start = 0;
    for (size_t I = 0; I < T.size(); ++I) {
      Record_Use(I);
      if (T[I].Text == "using" && Text(I + 1) == "namespace") {
        std::string Space;
        for (size_t K = I + 2; K < T.size() && Text(K) != ";"; ++K) Space += Text(K);
        Src.All_Directives.insert(Last_Part(Space));
      }
      const std::string& X = T[I].Text;
      if (T[I].Kind != TKind::Punct) continue;
      if (X == "(" || X == "[") {
        ++Depth;
      } else if (X == ")" || X == "]") {
        if (Depth > 0) --Depth;
      } else if (X == "{") {
        Open_Brace(I);
      } else if (X == "}") {
        Close_Brace(I);
      } else if (X == ";" && Depth == 0 && Declaration_Level()) {
        Declaration(Statement_Start, I, false);
        Statement_Start = I + 1;
      } else if (X == ":" && Depth == 0 && Stack.back().Kind == TScope::Class && I > 0 &&
                 (T[I - 1].Text == "public" || T[I - 1].Text == "private" || T[I - 1].Text == "protected")) {
        Statement_Start = I + 1;
      }
    }
  }

 private:
  const std::vector<TToken>& T;
  TSource& Src;
  std::vector<TFrame> Stack;
  // Braces that open no scope of their own: initialisers and the like,
  // counted so that the statement around them goes on after them.
  std::vector<size_t> Statement_Starts;
  size_t Statement_Start = 0;
  int Depth = 0;  // parentheses and brackets

  bool Declaration_Level() const {
    const TScope K = Stack.back().Kind;
    return K == TScope::Named || K == TScope::Anonymous || K == TScope::Linkage || K == TScope::Class;
  }
  bool Namespace_Level() const {
    const TScope K = Stack.back().Kind;
    return K == TScope::Named || K == TScope::Anonymous || K == TScope::Linkage;
  }

  const std::string& Text(size_t I) const {
    static const std::string None;
    return I < T.size() ? T[I].Text : None;
  }

  std::string Current_Space() const { return Stack.back().Space; }

  void Record_Use(size_t I) {
    if (T[I].Kind != TKind::Identifier || Keywords().count(T[I].Text)) return;
    const std::string& Prev = I > 0 ? T[I - 1].Text : std::string();
    if (Prev == "::" || Prev == "." || Prev == "->") {
      // A member defined here ("void TClass::Name(...) {"): the later
      // source's calls of Name are most likely its own member's.
      if (Prev == "::" && Text(I + 1) == "(" && Namespace_Level() && Depth == 0) Src.Inner_Names.insert(T[I].Text);
      return;
    }
    const std::string& Next = Text(I + 1);
    // A name declared here: after a type (a name, a type word, ">", "*" or
    // "&" after a type) and before what ends a declarator.
    bool After_Type = false;
    if (I > 0) {
      const TToken& P = T[I - 1];
      if (P.Kind == TKind::Identifier) After_Type = !Expression_Words().count(P.Text);
      if (P.Text == ">") After_Type = true;
      if ((P.Text == "*" || P.Text == "&") && I > 1) {
        const TToken& Q = T[I - 2];
        After_Type = (Q.Kind == TKind::Identifier && !Expression_Words().count(Q.Text)) || Q.Text == ">" ||
                     Q.Text == "&" || Q.Text == "*";
      }
    }
    static const std::set<std::string> Ends = {"=", ";", ",", ")", "{", "[", ":", "("};
    if (After_Type && Ends.count(Next)) {
      if (!Namespace_Level() || Depth > 0) Src.Inner_Names.insert(T[I].Text);
      return;
    }
    Src.Uses.push_back({T[I].Text, Current_Space(), T[I].Line, Next == "(", Next == "::", Stack.back().Member});
  }

  // Skips "template <...>" heads and attributes from First; returns where
  // the declaration proper starts.
  size_t Skip_Heads(size_t First, size_t Last) const {
    for (;;) {
      if (First < Last && Text(First) == "template" && Text(First + 1) == "<") {
        int Angles = 0;
        size_t I = First + 1;
        for (; I < Last; ++I) {
          if (Text(I) == "<") ++Angles;
          if (Text(I) == ">" && --Angles == 0) break;
        }
        First = I + 1;
        continue;
      }
      if (First + 1 < Last && Text(First) == "[" && Text(First + 1) == "[") {
        size_t I = First + 2;
        while (I + 1 < Last && !(Text(I) == "]" && Text(I + 1) == "]")) ++I;
        First = I + 2;
        continue;
      }
      return First;
    }
  }

  static bool Is_Class_Key(const std::string& X) { return X == "class" || X == "struct" || X == "union"; }

  void Add(const std::string& Name, bool Static, bool Function, bool Internal_Const, int Line, bool Using = false) {
    if (Name.empty() || Keywords().count(Name)) return;
    const TFrame& F = Stack.back();
    if (F.Kind == TScope::Class) {
      Src.Inner_Names.insert(Name);
      Src.Member_Names.insert(Name);
      return;
    }
    const bool Local = F.Anonymous_Inside || Static || Internal_Const;
    Src.Declared.push_back({Name, F.Space, Local, Function, Using, Line});
    if (!F.Space.empty()) Src.Space_Names[Last_Part(F.Space)].insert(Name);
  }

  // A declaration from First to Last (";" or the body's "{"), at the
  // current frame's level.
  void Declaration(size_t First, size_t Last, bool Body) {
    First = Skip_Heads(First, Last);
    if (First >= Last) return;
    const std::string& Head = Text(First);
    if (Head == "using") {
      if (Text(First + 1) == "namespace") {
        std::string Space;
        for (size_t I = First + 2; I < Last; ++I) Space += Text(I);
        Src.Directives.push_back({Space, Stack.back().Space, T[First].Line});
        if (!Stack.back().Space.empty()) Src.Space_Includes[Last_Part(Stack.back().Space)].insert(Last_Part(Space));
      } else if (Text(First + 2) == "=") {
        Add(Text(First + 1), false, false, false, T[First].Line);
      } else if (Last > First + 1) {
        // using X::Y; declares Y here.
        Add(Text(Last - 1), false, false, false, T[First].Line, true);
      }
      return;
    }
    if (Head == "namespace") {
      if (Text(First + 2) == "=") Add(Text(First + 1), false, false, false, T[First].Line);
      return;
    }
    if (Head == "static_assert" || Head == "friend") return;
    if (Head == "typedef") {
      std::string Name;
      for (size_t I = First + 1; I < Last; ++I) {
        if (Text(I) == "(" && Text(I + 1) == "*") {
          Name = Text(I + 2);
          break;
        }
        if (T[I].Kind == TKind::Identifier) Name = T[I].Text;
      }
      Add(Name, false, false, false, T[First].Line);
      return;
    }
    // A macro's call at namespace level (TEST(...), Q_DECLARE_...): a name
    // straight before "(" declares nothing.
    if (T[First].Kind == TKind::Identifier && Text(First + 1) == "(") return;
    bool Static = false, Const = false, Extern_Or_Inline = false;
    size_t I = First;
    for (; I < Last; ++I) {
      const std::string& X = Text(I);
      if (X == "static") Static = true;
      else if (X == "const" || X == "constexpr") Const = true;
      else if (X == "extern" || X == "inline") Extern_Or_Inline = true;
      else if (Is_Class_Key(X) || X == "enum") {
        // A class or enum of its own (a forward declaration too).
        size_t J = I + 1;
        if (X == "enum" && (Text(J) == "class" || Text(J) == "struct")) ++J;
        while (J < Last && Text(J) == "[" ) {
          while (J < Last && Text(J) != "]") ++J;
          while (J < Last && Text(J) == "]") ++J;
        }
        if (J < Last && T[J].Kind == TKind::Identifier && (J + 1 == Last || Text(J + 1) == ":" ||
                                                          Text(J + 1) == "final" || Text(J + 1) == "{"))
          Add(T[J].Text, false, false, false, T[J].Line);
        if (Body || J + 1 == Last) return;
        // "struct X x;" goes on as a variable.
        continue;
      } else if (X == "operator") {
        return;
      }
      if (Text(I) == "<" && I > First && T[I - 1].Kind == TKind::Identifier) {
        // Template arguments of a type.
        int Angles = 0;
        for (; I < Last; ++I) {
          if (Text(I) == "<") ++Angles;
          if (Text(I) == ">" && --Angles == 0) break;
          if (Text(I) == "(" || Text(I) == ";") break;
        }
        continue;
      }
      if (X == "(" || X == "=" || X == "[" || X == "{" || X == ";" || X == "," || X == ":") break;
    }
    if (I >= Last && !Body) I = Last;
    // The declarator's name is just before the stop.
    if (I == First || I > Last) return;
    size_t Name_At = I - 1;
    if (T[Name_At].Kind != TKind::Identifier) return;
    if (Name_At > First && Text(Name_At - 1) == "::") return;  // defined here, declared elsewhere
    const bool Function = Text(I) == "(";
    // Const objects at namespace scope have internal linkage.
    Add(T[Name_At].Text, Static, Function, !Function && Const && !Extern_Or_Inline, T[Name_At].Line);
    if (Function) return;
    // Further declarators of a variable.
    int D = 0;
    for (size_t J = I; J < Last; ++J) {
      const std::string& X = Text(J);
      if (X == "(" || X == "[" || X == "{" || X == "<") ++D;
      if (X == ")" || X == "]" || X == "}" || X == ">") --D;
      if (X == "," && D == 0 && J + 1 < Last) {
        size_t K = J + 1;
        while (K < Last && (Text(K) == "*" || Text(K) == "&")) ++K;
        if (K < Last && T[K].Kind == TKind::Identifier)
          Add(T[K].Text, Static, false, Const && !Extern_Or_Inline, T[K].Line);
      }
    }
  }

  // What the brace at I opens, judged by the statement before it.
  void Open_Brace(size_t I) {
    if (!Declaration_Level() || Depth > 0) {
      Stack.push_back({TScope::Body, Current_Space(), Stack.back().Anonymous_Inside, false, Stack.back().Member});
      return;
    }
    const size_t First = Skip_Heads(Statement_Start, I);
    const std::string& Head = Text(First);
    const TFrame& Outer = Stack.back();
    if (Head == "namespace" || (Head == "inline" && Text(First + 1) == "namespace")) {
      const size_t N = Head == "inline" ? First + 2 : First + 1;
      if (N == I) {
        Stack.push_back({TScope::Anonymous, Outer.Space, true});
      } else {
        std::string Name;
        for (size_t K = N; K < I; ++K) Name += Text(K);
        if (!Outer.Space.empty()) Name = Outer.Space + "::" + Name;
        Stack.push_back({TScope::Named, Name, Outer.Anonymous_Inside});
      }
      Statement_Start = I + 1;
      return;
    }
    if (Head == "extern" && T[First + 1].Kind == TKind::String && First + 2 == I) {
      Stack.push_back({TScope::Linkage, Outer.Space, Outer.Anonymous_Inside});
      Statement_Start = I + 1;
      return;
    }
    // An initialiser: "= {", "x{", or a brace of a constructor's list.
    bool Has_Equals = false, Has_Paren = false, Init_List = false;
    int D = 0;
    for (size_t K = First; K < I; ++K) {
      const std::string& X = Text(K);
      if (X == "(") {
        if (D == 0) Has_Paren = true;
        ++D;
      }
      if (X == ")") --D;
      if (X == "=" && D == 0 && !(K > 0 && Text(K - 1) == "operator")) Has_Equals = true;
      if (X == ":" && D == 0 && K > 0 && Text(K - 1) == ")") Init_List = true;
    }
    size_t Class_Key = I;
    for (size_t K = First; K < I; ++K)
      if ((Is_Class_Key(Text(K)) || Text(K) == "enum") && !(K > 0 && Text(K - 1) == "<")) {
        Class_Key = K;
        break;
      }
    const std::string& Before = Text(I - 1);
    if (Class_Key < I && !Has_Paren && !Has_Equals) {
      if (Text(Class_Key) == "enum") {
        const bool Scoped = Text(Class_Key + 1) == "class" || Text(Class_Key + 1) == "struct";
        Declaration(First, I, true);
        TFrame F{TScope::Enum, Outer.Space, Outer.Anonymous_Inside, Scoped};
        Stack.push_back(F);
      } else {
        Declaration(First, I, true);
        Stack.push_back({TScope::Class, Outer.Space, Outer.Anonymous_Inside});
        Statement_Start = I + 1;
      }
      return;
    }
    if (Has_Equals || (Init_List && (T[I - 1].Kind == TKind::Identifier || Before == ">")) ||
        (!Has_Paren && !Init_List)) {
      Statement_Starts.push_back(Statement_Start);
      Stack.push_back({TScope::Body, Outer.Space, Outer.Anonymous_Inside});
      return;
    }
    // A function's body: a member's when defined in its class, named
    // "Class::Name(", or a test of a fixture.
    bool Member = Outer.Kind == TScope::Class || Head == "TEST_F" || Head == "TEST_P" || Head == "TYPED_TEST" ||
                  Head == "TYPED_TEST_P";
    for (size_t K = First; K + 2 < I; ++K)
      Member |= Text(K) == "::" && T[K + 1].Kind == TKind::Identifier && Text(K + 2) == "(";
    Declaration(First, I, true);
    Stack.push_back({TScope::Body, Outer.Space, Outer.Anonymous_Inside, false, Member});
    Statement_Starts.push_back(static_cast<size_t>(-1));
  }

  void Close_Brace(size_t I) {
    if (Stack.size() <= 1) return;
    const TFrame F = Stack.back();
    if (F.Kind == TScope::Enum) {
      Stack.pop_back();
      if (!F.Scoped_Enum) Enumerators(I);
      if (Declaration_Level() && Depth == 0) Statement_Start = I + 1;
      return;
    }
    Stack.pop_back();
    if (!Declaration_Level() || Depth > 0) return;
    if (F.Kind == TScope::Named || F.Kind == TScope::Anonymous || F.Kind == TScope::Linkage || F.Kind == TScope::Class) {
      Statement_Start = I + 1;
    } else if (F.Kind == TScope::Body) {
      if (Statement_Starts.empty()) return;
      const size_t Start = Statement_Starts.back();
      Statement_Starts.pop_back();
      // After a function's body a new statement starts; after an
      // initialiser the statement goes on.
      if (Start == static_cast<size_t>(-1))
        Statement_Start = I + 1;
      else
        Statement_Start = Start;
    }
  }

  // The enumerators of an unscoped enum that closed at I.
  void Enumerators(size_t Close) {
    int D = 0;
    size_t Open = Close;
    while (Open > 0) {
      --Open;
      if (Text(Open) == "}") ++D;
      if (Text(Open) == "{") {
        if (D == 0) break;
        --D;
      }
    }
    bool Expect = true;
    D = 0;
    for (size_t K = Open + 1; K < Close; ++K) {
      const std::string& X = Text(K);
      if (X == "(" || X == "{" || X == "[") ++D;
      if (X == ")" || X == "}" || X == "]") --D;
      if (D == 0 && X == ",") {
        Expect = true;
        continue;
      }
      if (Expect && T[K].Kind == TKind::Identifier) {
        Add(T[K].Text, false, false, false, T[K].Line);
        Expect = false;
      }
    }
  }
};

std::string Read_File(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

void Parse(const std::string& Text, TSource& Src) {
  const TLexed L = Lex(Text);
  TParser(L, Src).Run();
  for (const TDirective& D : L.Directives) {
    if (D.Name == "define") {
      Src.Macros_Left[D.Macro] = D.Line;
      Src.Macros_Defined.insert(D.Macro);
    } else if (D.Name == "undef") {
      Src.Macros_Left.erase(D.Macro);
    }
    for (const std::string& Name : D.Identifiers)
      if (!Src.Directive_Uses.count(Name)) Src.Directive_Uses[Name] = D.Line;
  }
}

struct TBatch {
  std::string Path;
  std::vector<fs::path> Members;
};

const std::string Batch_Mark = "// Generated: a batch";

bool Read_Batch(const fs::path& Path, TBatch& Batch) {
  std::ifstream In(Path);
  std::string Line;
  if (!std::getline(In, Line) || Line.rfind(Batch_Mark, 0) != 0) return false;
  Batch.Path = Path.string();
  while (std::getline(In, Line)) {
    const std::string Head = "#include \"";
    if (Line.rfind(Head, 0) != 0) continue;
    const size_t End = Line.find('"', Head.size());
    if (End == std::string::npos) continue;
    Batch.Members.push_back(fs::weakly_canonical(Path.parent_path() / Line.substr(Head.size(), End - Head.size())));
  }
  return true;
}

class TChecker {
 public:
  explicit TChecker(const fs::path& Root) : Root(Root) {}

  void Scan(const fs::path& Dir) {
    for (const auto& Entry : fs::recursive_directory_iterator(Dir)) {
      if (!Entry.is_regular_file()) continue;
      const std::string Ext = Entry.path().extension().string();
      if (Ext != ".h" && Ext != ".hpp" && Ext != ".cpp") continue;
      const TSource& Src = Source(fs::weakly_canonical(Entry.path()));
      for (const auto& [Space, Names] : Src.Space_Names) Space_Names[Space].insert(Names.begin(), Names.end());
      for (const auto& [Space, Inner] : Src.Space_Includes) Space_Includes[Space].insert(Inner.begin(), Inner.end());
      Member_Names.insert(Src.Member_Names.begin(), Src.Member_Names.end());
    }
  }

  // Reports each fault of the batch; true when there is none.
  bool Check(const TBatch& Batch) {
    bool Clean = true;
    const size_t Count = Batch.Members.size();
    std::vector<const TSource*> Sources;
    for (const fs::path& Member : Batch.Members) Sources.push_back(&Source(Member));
    for (size_t A = 0; A < Count; ++A) {
      const TSource& Earlier = *Sources[A];
      for (size_t B = A + 1; B < Count; ++B) {
        const TSource& Later = *Sources[B];
        Clean &= Check_Macros(Batch, Earlier, Later);
        Clean &= Check_Directives(Batch, Earlier, Later);
        Clean &= Check_Same_Functions(Batch, Earlier, Later);
        Clean &= Check_Capture(Batch, Earlier, Later);
      }
    }
    return Clean;
  }

 private:
  fs::path Root;
  std::map<std::string, TSource> Sources;
  std::map<std::string, std::set<std::string>> Space_Names;
  std::map<std::string, std::set<std::string>> Space_Includes;
  std::set<std::string> Member_Names;  // of every class scanned

  const TSource& Source(const fs::path& Path) {
    const std::string Key = Path.string();
    auto It = Sources.find(Key);
    if (It != Sources.end()) return It->second;
    TSource& Src = Sources[Key];
    Src.Path = Shown(Path);
    Parse(Read_File(Path), Src);
    return Src;
  }

  std::string Shown(const fs::path& Path) const {
    if (Root.empty()) return Path.string();
    const fs::path Relative = Path.lexically_relative(Root);
    return Relative.empty() || Relative.string().rfind("..", 0) == 0 ? Path.string() : Relative.string();
  }

  void Report(const TBatch& Batch, const std::string& What, const TSource& Earlier, const TSource& Later,
              const std::string& Rename) {
    std::cout << Shown(Batch.Path) << ": " << What << "\n  fix: list " << Later.Path << " (or " << Earlier.Path
              << ") in ORQ_UNITY_APART or ORQ_UNITY_ALONE in CMakeLists.txt, or " << Rename << "\n";
  }

  static std::string Line_Of(const TSource& Src, int Line) { return Src.Path + ":" + std::to_string(Line); }

  bool Check_Macros(const TBatch& Batch, const TSource& Earlier, const TSource& Later) {
    bool Clean = true;
    for (const auto& [Macro, Line] : Earlier.Macros_Left) {
      if (Later.Macros_Defined.count(Macro)) continue;
      int Used = 0;
      for (const TUse& U : Later.Uses)
        if (U.Name == Macro) {
          Used = U.Line;
          break;
        }
      if (!Used && Later.Directive_Uses.count(Macro)) Used = Later.Directive_Uses.at(Macro);
      if (!Used) continue;
      Report(Batch,
             "the macro " + Macro + " defined at " + Line_Of(Earlier, Line) + " is still defined where " +
                 Line_Of(Later, Used) + " uses the name",
             Earlier, Later, "#undef " + Macro + " at the end of " + Earlier.Path);
      Clean = false;
    }
    return Clean;
  }

  // Whether code in namespace Use_Space sees names of Decl_Space unqualified.
  static bool Encloses(const std::string& Decl_Space, const std::string& Use_Space) {
    return Decl_Space.empty() || Use_Space == Decl_Space || Use_Space.rfind(Decl_Space + "::", 0) == 0;
  }

  // What a name the batch adds at namespace Landing does to a use of the
  // later source in Use_Space.
  enum class TEffect { None, Overload, Unknown };
  TEffect Effect_On(const TSource& Later, const TUse& Use, const std::string& Landing, bool Added_Function) const {
    const std::string& Name = Use.Name;
    const std::string& Use_Space = Use.Space;
    // In a member function, a member of that name is found first, unless
    // the source declares a function of that name for itself.
    bool Own = false;
    for (const TDeclared& E : Later.Declared) Own |= E.Name == Name && Encloses(E.Space, Use_Space);
    if (!Own && Use.In_Member && Member_Names.count(Name)) return TEffect::None;
    bool Same_Level_Function = false, Same_Level = false;
    for (const TDeclared& E : Later.Declared) {
      if (E.Name != Name || !Encloses(E.Space, Use_Space)) continue;
      // Its own name in a namespace nearer the use hides the added one.
      if (E.Space != Landing && Encloses(Landing, E.Space)) return TEffect::None;
      if (E.Space == Landing) {
        Same_Level = true;
        Same_Level_Function |= E.Function || E.Using;
      }
    }
    // Beside its own name of the same namespace the added one is either a
    // compile error (objects, types) or one more overload (functions).
    if (Same_Level) return Same_Level_Function && Added_Function ? TEffect::Overload : TEffect::None;
    // A local, parameter or member of that name is what its uses mean.
    if (Later.Inner_Names.count(Name)) return TEffect::None;
    return TEffect::Unknown;
  }

  // The namespaces a directive for Space brings in, its own directives' too.
  std::set<std::string> Brought_In(const std::string& Space) const {
    std::set<std::string> All = {Space};
    std::vector<std::string> Work = {Space};
    while (!Work.empty()) {
      const std::string Next = Work.back();
      Work.pop_back();
      const auto It = Space_Includes.find(Next);
      if (It == Space_Includes.end()) continue;
      for (const std::string& Inner : It->second)
        if (All.insert(Inner).second) Work.push_back(Inner);
    }
    return All;
  }

  // Whether a namespace around Use_Space takes Space in by a directive.
  bool Taken_In_Around(const std::string& Use_Space, const std::string& Space) const {
    std::string Rest = Use_Space;
    while (!Rest.empty()) {
      if (Brought_In(Last_Part(Rest)).count(Space)) return true;
      const size_t Colon = Rest.rfind("::");
      Rest = Colon == std::string::npos ? std::string() : Rest.substr(0, Colon);
    }
    return false;
  }

  static bool Inside(const std::string& Use_Space, const std::string& Space) {
    return ("::" + Use_Space + "::").find("::" + Space + "::") != std::string::npos;
  }

  bool Check_Directives(const TBatch& Batch, const TSource& Earlier, const TSource& Later) {
    bool Clean = true;
    for (const TUsing_Directive& D : Earlier.Directives) {
      const std::string Last = Last_Part(D.Space);
      // The later source takes the namespace in itself.
      bool Own = false;
      for (const std::string& Space : Later.All_Directives) Own |= Brought_In(Space).count(Last) > 0;
      if (Own) continue;
      // Literal operators are all these declare.
      if (Last.size() >= 8 && Last.compare(Last.size() - 8, 8, "literals") == 0) continue;
      const auto Names = Space_Names.find(Last);
      if (Names == Space_Names.end()) {
        Report(Batch,
               "\"using namespace " + D.Space + "\" at " + Line_Of(Earlier, D.Line) +
                   " reaches the later source " + Later.Path + ", and what that namespace declares is not known",
               Earlier, Later, "move the directive into the functions that need it");
        Clean = false;
        continue;
      }
      std::set<std::string> Reported;
      for (const TUse& U : Later.Uses) {
        if (U.Qualifier || !Names->second.count(U.Name) || Reported.count(U.Name)) continue;
        if (!Encloses(D.Where, U.Space) || Inside(U.Space, Last)) continue;
        if (Taken_In_Around(U.Space, Last)) continue;
        const TEffect Effect = Effect_On(Later, U, D.Where, true);
        if (Effect == TEffect::None) continue;
        Reported.insert(U.Name);
        Report(Batch,
               "\"using namespace " + D.Space + "\" at " + Line_Of(Earlier, D.Line) + " reaches " +
                   Line_Of(Later, U.Line) + ", which names " + U.Name + " unqualified; " + D.Space +
                   " declares " + U.Name + " too",
               Earlier, Later, "move the directive into the functions that need it");
        Clean = false;
      }
    }
    return Clean;
  }

  bool Check_Same_Functions(const TBatch& Batch, const TSource& Earlier, const TSource& Later) {
    bool Clean = true;
    std::set<std::string> Reported;
    for (const TDeclared& D : Earlier.Declared) {
      if (!D.File_Local || !D.Function) continue;
      for (const TDeclared& E : Later.Declared) {
        if (!E.File_Local || !E.Function || E.Name != D.Name || E.Space != D.Space || Reported.count(D.Name))
          continue;
        Reported.insert(D.Name);
        Report(Batch,
               "the file-local functions " + D.Name + " of " + Line_Of(Earlier, D.Line) + " and " +
                   Line_Of(Later, E.Line) + " are one overload set in the batch: a call may pick the other",
               Earlier, Later, "rename one of them");
        Clean = false;
      }
    }
    return Clean;
  }


  bool Check_Capture(const TBatch& Batch, const TSource& Earlier, const TSource& Later) {
    bool Clean = true;
    for (const TDeclared& D : Earlier.Declared) {
      if (!D.File_Local) continue;
      // Two file-local functions are the overload check's.
      bool Both_Local_Functions = false;
      for (const TDeclared& E : Later.Declared)
        Both_Local_Functions |= D.Function && E.File_Local && E.Function && E.Name == D.Name && E.Space == D.Space;
      if (Both_Local_Functions) continue;
      for (const TUse& U : Later.Uses) {
        if (!U.Call || U.Name != D.Name || !Encloses(D.Space, U.Space)) continue;
        if (Effect_On(Later, U, D.Space, D.Function) == TEffect::None) continue;
        Report(Batch,
               "the call of " + D.Name + " at " + Line_Of(Later, U.Line) + " may find the file-local " + D.Name +
                   " of " + Line_Of(Earlier, D.Line),
               Earlier, Later, "rename the file-local " + D.Name);
        Clean = false;
        break;
      }
    }
    return Clean;
  }
};

}  // namespace unity_check

int main(int argc, char** argv) {
  using unity_check::TBatch;
  fs::path Root;
  std::vector<fs::path> Scans, Inputs;
  for (int I = 1; I < argc; ++I) {
    const std::string Arg = argv[I];
    if ((Arg == "--root" || Arg == "--scan") && I + 1 < argc) {
      (Arg == "--root" ? Root : Scans.emplace_back()) = argv[++I];
    } else if (!Arg.empty() && Arg[0] != '-') {
      Inputs.emplace_back(Arg);
    } else {
      std::cerr << "usage: orq_unity_check [--root DIR] --scan DIR... BATCH...\n";
      return 2;
    }
  }
  if (Inputs.empty()) {
    std::cerr << "usage: orq_unity_check [--root DIR] --scan DIR... BATCH...\n";
    return 2;
  }
  if (!Root.empty()) Root = fs::weakly_canonical(Root);
  unity_check::TChecker Checker(Root);
  try {
    for (const fs::path& Dir : Scans) Checker.Scan(Dir);
    std::vector<TBatch> Batches;
    for (const fs::path& Input : Inputs) {
      std::vector<fs::path> Files;
      if (fs::is_directory(Input)) {
        for (const auto& Entry : fs::recursive_directory_iterator(Input))
          if (Entry.is_regular_file() && Entry.path().extension() == ".cpp") Files.push_back(Entry.path());
      } else {
        Files.push_back(Input);
      }
      std::sort(Files.begin(), Files.end());
      for (const fs::path& File : Files) {
        TBatch Batch;
        if (unity_check::Read_Batch(File, Batch)) Batches.push_back(Batch);
      }
    }
    if (Batches.empty()) {
      std::cerr << "orq_unity_check: no batches found\n";
      return 2;
    }
    bool Clean = true;
    for (const TBatch& Batch : Batches) Clean &= Checker.Check(Batch);
    std::cout << Batches.size() << " batches checked: " << (Clean ? "no source changes meaning" : "faults above")
              << "\n";
    return Clean ? 0 : 1;
  } catch (const std::exception& E) {
    std::cerr << "orq_unity_check: " << E.what() << "\n";
    return 2;
  }
}
