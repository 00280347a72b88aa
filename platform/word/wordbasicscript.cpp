/*
 * Runs a command text made of bracketed WordBasic statements, such as [FileNew][Insert "a"]. The
 * text is first split into statements; each is then cut into tokens and executed while it is being
 * parsed, with no tree in between. One interpreter serves the whole text, so variables and dialog
 * records set by one statement are there for the next. Commands, and functions not built in here,
 * go to the WordBasic object. Faults in the text and errors from commands reach the caller as a
 * refused DDE command, apart from two errors that pass through unchanged.
 */
#include "platform/word/wordbasicscript.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/word/wordbasic.h"
#include "platform/word/worderrors.h"

#include <QHash>
#include <QVariant>

#include <cmath>

namespace word {

namespace {

// The text of a Text token comes without its quotes and that of a Field token without its leading
// dot. `number` is filled for Number tokens only.
struct Token {
    enum Kind { Identifier, Number, Text, Field, Symbol, End };
    Kind kind = End;
    QString text;
    double number = 0;
};

// A fault in the text itself (syntax, unknown names, wrong arguments).
struct ScriptFault {
    QString what;
};

// The "$" belongs to the name, so Font$ is one token. Digits and "_" can continue a name but not
// begin one, since the tokenizer asks for a letter first.
bool identifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// A dot can begin a number (.5), begin a field (.Name) or sit inside a record name, so the
// character after it decides. The list closes with an End token even for an empty statement, and
// the parser relies on that to stop.
QList<Token> tokenize(const QString& s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('"')) {
            const qsizetype close = s.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                throw ScriptFault{QStringLiteral("a text has no closing quote")};
            tokens.append({Token::Text, s.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            Token t{Token::Number, s.mid(i, j - i)};
            t.number = Val(t.text);
            tokens.append(t);
            i = j;
        } else if (c == QLatin1Char('.') && i + 1 < s.size() && s[i + 1].isLetter()) {
            qsizetype j = i + 1;
            while (j < s.size() && identifierChar(s[j]))
                ++j;
            tokens.append({Token::Field, s.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            // A record field (TOS.Autosave) reads as one name.
            while (j < s.size() && (identifierChar(s[j])
                                    || (s[j] == QLatin1Char('.') && j + 1 < s.size() && s[j + 1].isLetter())))
                ++j;
            tokens.append({Token::Identifier, s.mid(i, j - i)});
            i = j;
        } else {
            // The two-character comparisons are tried first; read singly, "<=" would become "<"
            // followed by "=", and the parser would find no value after the "<". At the end of the
            // text mid() returns one character, which matches no pair.
            const QString two = s.mid(i, 2);
            const bool pair = two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=");
            tokens.append({Token::Symbol, pair ? two : QString(c)});
            i += pair ? 2 : 1;
        }
    }
    tokens.append({Token::End, QString()});
    return tokens;
}

// The statements of a command text: the text inside each pair of brackets,
// brackets within quotes belonging to the text.
QStringList statements(const QString& text)
{
    QStringList result;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            if (!text[i].isSpace())
                throw ScriptFault{QStringLiteral("text outside brackets")};
            ++i;
            continue;
        }
        // Each quote mark flips the state, so [Insert "a]b"] is one statement. A text left open
        // hides the closing bracket and ends in the fault below.
        bool quoted = false;
        qsizetype j = i + 1;
        for (; j < text.size(); ++j) {
            if (text[j] == QLatin1Char('"'))
                quoted = !quoted;
            else if (text[j] == QLatin1Char(']') && !quoted)
                break;
        }
        if (j >= text.size())
            throw ScriptFault{QStringLiteral("a statement has no closing bracket")};
        result.append(text.mid(i + 1, j - i - 1));
        i = j + 1;
    }
    return result;
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

class Interpreter {
public:
    explicit Interpreter(WordBasic& wb) : wb_(wb) {}

    void run(const QString& statement)
    {
        // Only the tokens and the position start afresh; variables and records stay from the
        // statements before.
        tokens_ = tokenize(statement);
        at_ = 0;
        runStatement();
    }

private:
    const Token& peek() const { return tokens_[at_]; }
    // The position never moves past the End token: taking at the end returns End again. peek() is
    // therefore valid however early a statement breaks off, and a missing word shows up as a fault
    // in the caller's next check.
    Token take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool symbol(const char* s) const { return peek().kind == Token::Symbol && peek().text == QLatin1String(s); }
    bool keyword(const char* k) const
    {
        return peek().kind == Token::Identifier && peek().text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    }
    void expect(const char* s)
    {
        if (!symbol(s))
            throw ScriptFault{QStringLiteral("\"%1\" expected").arg(QLatin1String(s))};
        take();
    }

    // From here each level handles one strength of binding and calls the next stronger one:
    // comparison, then + and -, then * and /, then the sign, then single values.
    void runStatement();
    void runCommand(const QString& name);
    QVariant expression();
    QVariant additive();
    QVariant term();
    QVariant unary();
    QVariant primary();
    QVariant name(const QString& identifier);
    QVariant builtin(const QString& name, const QList<QVariant>& a, bool& known);

    WordBasic& wb_;
    QList<Token> tokens_;
    qsizetype at_ = 0;
    // These three tables are keyed by lower-case names, as WordBasic names ignore case. A record
    // gets its dialog type from Dim and its values from GetCurValues, in that order.
    QHash<QString, QVariant> variables_;
    QHash<QString, QString> recordTypes_;
    QHash<QString, QHash<QString, QVariant>> records_;
};

void Interpreter::runStatement()
{
    if (peek().kind == Token::End)
        return;
    if (peek().kind != Token::Identifier)
        throw ScriptFault{QStringLiteral("a command or name expected")};
    const QString first = take().text;
    // The words Dim, GetCurValues and If are tested before the "=" of an assignment, so they
    // cannot serve as variable names.
    if (first.compare(QLatin1String("Dim"), Qt::CaseInsensitive) == 0) {
        const QString record = take().text.toLower();
        if (!keyword("as"))
            throw ScriptFault{QStringLiteral("\"as\" expected")};
        take();
        recordTypes_.insert(record, take().text);
        return;
    }
    if (first.compare(QLatin1String("GetCurValues"), Qt::CaseInsensitive) == 0) {
        const QString record = take().text.toLower();
        QHash<QString, QVariant> values;
        // A record that was never declared has an empty type here. The values are a snapshot: a
        // later change of the settings shows only after another GetCurValues.
        if (!wb_.currentValues(recordTypes_.value(record), values))
            throw ScriptFault{QStringLiteral("%1 is not a dialog record").arg(record)};
        records_.insert(record, values);
        return;
    }
    if (first.compare(QLatin1String("If"), Qt::CaseInsensitive) == 0) {
        const QVariant condition = expression();
        if (!keyword("then"))
            throw ScriptFault{QStringLiteral("\"then\" expected")};
        take();
        // The rest of the line is run as a statement of its own, which may be another If. When the
        // condition is 0 the rest stays unread, so a fault of grammar in it goes unnoticed.
        if (condition.toDouble() != 0)
            runStatement();
        return;
    }
    // This "=" assigns, and a later one compares: x = 2 = 2 stores -1 in x.
    if (symbol("=")) {
        take();
        variables_.insert(first.toLower(), expression());
        return;
    }
    runCommand(first);
}

void Interpreter::runCommand(const QString& command)
{
    // The name is checked before the arguments are evaluated, so an unknown command is reported as
    // such and not as a fault in its arguments.
    if (!wb_.hasCommand(command))
        throw ScriptFault{QStringLiteral("%1 is not a WordBasic command").arg(command)};
    QList<QPair<QString, QVariant>> named;
    QList<QVariant> positional;
    // Named and positional arguments may be mixed and are collected apart, each in the order
    // written. A positional place cannot be left empty: with two commas in a row, primary() finds
    // no value and faults.
    while (peek().kind != Token::End) {
        if (peek().kind == Token::Field) {
            const QString field = take().text;
            QVariant value = 1;  // a button field without a value is pressed
            if (symbol("=")) {
                take();
                value = expression();
            }
            named.append({field, value});
        } else {
            positional.append(expression());
        }
        if (peek().kind == Token::End)
            break;
        expect(",");
    }
    wb_.callNamed(command, named, positional);
}

QVariant Interpreter::expression()
{
    QVariant left = additive();
    static const QStringList comparisons{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    // At most one comparison is read at this level; a further one needs parentheses.
    if (peek().kind != Token::Symbol || !comparisons.contains(peek().text))
        return left;
    const QString op = take().text;
    const QVariant right = additive();
    int order = 0;
    // Two texts compare by character code, with case counting. In a mixed pair the text is turned
    // into a number, and one that is no number counts as 0, so "abc" = 0 is true.
    if (isText(left) && isText(right))
        order = QString::compare(left.toString(), right.toString());
    else
        order = left.toDouble() < right.toDouble() ? -1 : left.toDouble() > right.toDouble() ? 1 : 0;
    const bool truth = op == QLatin1String("=")    ? order == 0
                       : op == QLatin1String("<>") ? order != 0
                       : op == QLatin1String("<")  ? order < 0
                       : op == QLatin1String(">")  ? order > 0
                       : op == QLatin1String("<=") ? order <= 0
                                                   : order >= 0;
    // Truth is -1, as with WordBasic's own functions, and If accepts whatever is not 0.
    return truth ? -1 : 0;
}

QVariant Interpreter::additive()
{
    QVariant value = term();
    // The loop groups from the left, so 10 - 3 - 2 is 5. "+" joins two texts or adds two numbers;
    // a text with a number is refused and not converted.
    while (symbol("+") || symbol("-")) {
        const bool plus = take().text == QLatin1String("+");
        const QVariant right = term();
        if (plus && isText(value) && isText(right))
            value = value.toString() + right.toString();
        else if (isText(value) || isText(right))
            throw ScriptFault{QStringLiteral("type mismatch")};
        else
            value = plus ? value.toDouble() + right.toDouble() : value.toDouble() - right.toDouble();
    }
    return value;
}

QVariant Interpreter::term()
{
    QVariant value = unary();
    while (symbol("*") || symbol("/")) {
        const bool times = take().text == QLatin1String("*");
        const QVariant right = unary();
        if (isText(value) || isText(right))
            throw ScriptFault{QStringLiteral("type mismatch")};
        // Checked before dividing, because a floating-point division would quietly yield infinity
        // or no number.
        if (!times && right.toDouble() == 0)
            throw ScriptFault{QStringLiteral("division by zero")};
        value = times ? value.toDouble() * right.toDouble() : value.toDouble() / right.toDouble();
    }
    return value;
}

QVariant Interpreter::unary()
{
    if (symbol("-")) {
        take();
        // Calling itself allows repeated signs, so --2 is 2. The sign binds before * and /.
        const QVariant v = unary();
        if (isText(v))
            throw ScriptFault{QStringLiteral("type mismatch")};
        return -v.toDouble();
    }
    return primary();
}

QVariant Interpreter::primary()
{
    // The token is taken before it is known to fit; End, a field or a stray symbol leads to the
    // fault at the bottom.
    const Token t = take();
    switch (t.kind) {
    case Token::Number: return t.number;
    case Token::Text: return t.text;
    case Token::Identifier: return name(t.text);
    case Token::Symbol:
        if (t.text == QLatin1String("(")) {
            const QVariant v = expression();
            expect(")");
            return v;
        }
        break;
    default: break;
    }
    throw ScriptFault{QStringLiteral("a value expected")};
}

QVariant Interpreter::name(const QString& identifier)
{
    const QString key = identifier.toLower();
    if (symbol("(")) {
        take();
        QList<QVariant> arguments;
        // An unclosed list ends too: at End, expression() finds no value and throws.
        while (!symbol(")")) {
            arguments.append(expression());
            if (!symbol(")"))
                expect(",");
        }
        take();
        bool known = false;
        // Built-in functions come before those of the WordBasic object, so a name in both is
        // answered here.
        const QVariant value = builtin(key, arguments, known);
        if (known)
            return value;
        QVariant result;
        if (wb_.function(identifier, arguments, result))
            return result;
        throw ScriptFault{QStringLiteral("%1 is not a function").arg(identifier)};
    }
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        // Everything up to the first dot names the record, the rest the field. Both are lower case
        // here, so the values must be stored under lower-case field names.
        const auto record = records_.constFind(key.left(dot));
        if (record == records_.cend() || !record->contains(key.mid(dot + 1)))
            throw ScriptFault{QStringLiteral("%1 is not a record field").arg(identifier)};
        return record->value(key.mid(dot + 1));
    }
    // A variable hides a function of the same name once it has been set.
    if (variables_.contains(key))
        return variables_.value(key);
    QVariant result;
    if (wb_.function(identifier, {}, result))
        return result;
    // A variable never set is empty, or 0 when its name has no "$".
    return key.endsWith(QLatin1Char('$')) ? QVariant(QString()) : QVariant(0.0);
}

QVariant Interpreter::builtin(const QString& n, const QList<QVariant>& a, bool& known)
{
    known = true;
    // Both helpers accept a missing argument, as empty text or 0, so the functions below need no
    // check of the argument count.
    auto text = [&](int i) { return i < a.size() ? a[i].toString() : QString(); };
    auto number = [&](int i) {
        return i < a.size() ? (isText(a[i]) ? Val(a[i].toString()) : a[i].toDouble()) : 0.0;
    };
    if (n == QLatin1String("val"))
        return Val(text(0));
    if (n == QLatin1String("str$"))
        return Str(number(0));
    if (n == QLatin1String("cdbl"))
        return number(0);
    if (n == QLatin1String("cstr"))
        return CStr(number(0));
    if (n == QLatin1String("len"))
        return double(text(0).size());
    // QString takes a negative length as "the whole text", so it is raised to 0 to give an empty
    // result.
    if (n == QLatin1String("left$"))
        return text(0).left(std::max(0, int(number(1))));
    if (n == QLatin1String("right$"))
        return text(0).right(std::max(0, int(number(1))));
    // Positions count from 1 in WordBasic and from 0 in QString: Mid$("abcd", 2, 2) becomes mid(1,
    // 2) and gives "bc".
    if (n == QLatin1String("mid$"))
        return a.size() > 2 ? text(0).mid(std::max(0, int(number(1)) - 1), std::max(0, int(number(2))))
                            : text(0).mid(std::max(0, int(number(1)) - 1));
    if (n == QLatin1String("chr$"))
        return QString(QChar(int(number(0))));
    if (n == QLatin1String("asc"))
        return text(0).isEmpty() ? 0.0 : double(text(0)[0].unicode());
    // Rounds down and not towards zero: Int(-1.5) is -2.
    if (n == QLatin1String("int"))
        return std::floor(number(0));
    known = false;
    return {};
}

}  // namespace

WordBasicScript::WordBasicScript(WordBasic& wordBasic) : wordBasic_(wordBasic) {}

void WordBasicScript::execute(const QString& commandText)
{
    QStringList list;
    try {
        // The whole text is split before the first statement runs, so a bracket fault leaves the
        // document untouched. A fault inside a statement comes later, when the statements before
        // it have already taken effect.
        list = statements(commandText);
    } catch (const ScriptFault& fault) {
        throw BasicError(WordError::DdeCommandRefused,
                         QStringLiteral("Foreign application won't perform DDE method or operation (%1)")
                             .arg(fault.what));
    }
    // Made anew for each command text, so no variable carries over to the next call.
    Interpreter interpreter(wordBasic_);
    for (const QString& statement : list) {
        try {
            interpreter.run(statement);
        } catch (const ScriptFault& fault) {
            throw BasicError(WordError::DdeCommandRefused,
                             QStringLiteral("Foreign application won't perform DDE method or operation "
                                            "(%1 in [%2])")
                                 .arg(fault.what, statement));
        } catch (const BasicError& error) {
            // A file that is no .docx is refused by the stand-in itself, so
            // that the program can say so plainly; long work given up by the
            // user ends as the user asked.
            if (error.number() == WordError::NotDocx || error.number() == BasicError::CancelError)
                throw;
            throw BasicError(WordError::DdeCommandRefused,
                             QStringLiteral("Foreign application won't perform DDE method or operation "
                                            "(%1 in [%2])")
                                 .arg(error.description(), statement));
        }
    }
}

}  // namespace word
