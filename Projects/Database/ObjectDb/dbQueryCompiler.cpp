/*
 * Turns a query's parts into tokens, the tokens into a checked tree of nodes, and the tree into
 * SQL clauses plus the conditions that SQL cannot answer. Parser resolves field names against the
 * table's class while it reads, so type errors surface before any SQL is written. SqlWriter then
 * translates the conditions that rest on stored columns, and the others become filters. Bound
 * values are referred to by slot number, so one compiled form serves later queries with the same
 * formKey, with their own values passed in at each use.
 */
#include "Projects/Database/ObjectDb/dbQueryCompiler.h"

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbSpatialIndex.h"
#include "Projects/Database/ObjectDb/dbStatement.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace {

// One lexical unit of a query. Text pieces yield identifiers, integers, strings and symbols, while
// a rectangle can only come from a bound value. A default-made token is End, which the parser
// appends as its stop mark.
struct Token {
    enum Kind { End, Identifier, Integer, String, Rectangle, Symbol } kind = End;
    std::string text; // identifier (lower case for keywords is checked separately) or symbol
    int64_t integer = 0;
    std::u16string string;
    dbRectangle rectangle;
    int slot = -1; // a bound value: its number among the query's values
};

// Being [[noreturn]], it lets parseLiteral and parseOperand end in a call to it without a return
// value.
[[noreturn]] void queryError(const std::string& message)
{
    throw dbException(dbQueryError, message);
}

// Appends the UTF-16 form of UTF-8 text; a byte that does not start a valid sequence stands for itself.
void appendUtf8(const std::string& bytes, std::u16string& out)
{
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        uint32_t code = c;
        size_t length = 1;
        // The lead byte gives the length: 2 from 0xC0, 3 from 0xE0, 4 from 0xF0. ASCII, stray
        // continuation bytes and bytes from 0xF8 up keep length 1 and pass through as they are.
        if (c >= 0xC0 && c < 0xF8) {
            length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2,
            // 3 and 4. The bytes C3 A9 give 3 here and then (3 << 6) | 0x29 = 0xE9 in the loop.
            code = c & (0x3F >> (length - 1));
            // A sequence cut off by the end of the text is invalid before any of its later bytes
            // is read.
            bool valid = i + length <= bytes.size();
            for (size_t k = 1; valid && k < length; ++k) {
                const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            // Falling back to length 1 consumes the lead byte alone, so the bytes after it are
            // examined again on their own. A code above 0x10FFFF does not fit a surrogate pair and
            // is treated the same way.
            if (!valid || code > 0x10FFFF) {
                code = c;
                length = 1;
            }
        }
        // Codes beyond 16 bits take a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits
        // into 0x3D and 0x200 and gives 0xD83D, 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
}

// Appends the tokens of one text piece, choosing the kind by the first character. Keywords come
// out as plain identifiers in their original spelling; the parser recognises them later. Each
// piece is read on its own, so a token cannot run from one piece into the next.
void tokenize(const std::string& text, std::vector<Token>& tokens)
{
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // The cast matters: a negative char passed to the cctype functions is undefined behaviour,
        // and the bytes of non-ASCII text are negative where char is signed.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = i;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            Token token;
            token.kind = Token::Identifier;
            token.text = text.substr(i, end - i);
            tokens.push_back(token);
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            Token token;
            token.kind = Token::Integer;
            size_t end = i;
            uint64_t value = 0;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
                const uint64_t digit = static_cast<uint64_t>(text[end] - '0');
                // The test comes before the multiplication, because unsigned arithmetic would wrap
                // silently afterwards; a digit is taken only while value * 10 + digit fits 64
                // bits.
                if (value > (UINT64_MAX - digit) / 10)
                    queryError("integer literal too large");
                value = value * 10 + digit;
                ++end;
            }
            token.integer = static_cast<int64_t>(value);
            tokens.push_back(token);
            i = end;
        } else if (c == '\'') {
            // 'text', a quote inside written twice.
            std::string bytes;
            size_t end = i + 1;
            for (;;) {
                if (end >= text.size())
                    queryError("unterminated string literal");
                // The literal 'it''s' yields it's: a doubled quote adds one quote and reading goes
                // on, while a single quote ends the literal, also when it is the last character of
                // the piece.
                if (text[end] == '\'') {
                    if (end + 1 < text.size() && text[end + 1] == '\'') {
                        bytes += '\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                bytes += text[end++];
            }
            Token token;
            token.kind = Token::String;
            appendUtf8(bytes, token.string);
            tokens.push_back(token);
            i = end + 1;
        } else {
            // The first match wins, so the two-character symbols must stand before the
            // one-character ones; with "<" first, "<=" would fall apart into "<" and "=".
            static const char* const symbols[]
                = { "<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", "[", "]", ".", ",", ":", "-" };
            bool found = false;
            for (const char* symbol : symbols) {
                const size_t length = std::strlen(symbol);
                if (text.compare(i, length, symbol) == 0) {
                    Token token;
                    token.kind = Token::Symbol;
                    token.text = symbol;
                    tokens.push_back(token);
                    i += length;
                    found = true;
                    break;
                }
            }
            if (!found)
                queryError(std::string("unexpected character '") + c + "' in query");
        }
    }
}

// Ignores case, but only the query's word is lowered, so the keyword has to be passed in lower
// case.
bool sameWord(const std::string& a, const char* keyword)
{
    if (a.size() != std::strlen(keyword))
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != keyword[i])
            return false;
    }
    return true;
}

// These words are reserved in any case: parsePath and parseExists refuse them as names, so a field
// called "limit" or "Order" cannot be reached from a query.
bool isKeyword(const std::string& word)
{
    static const char* const keywords[] = { "and", "or", "not", "in", "overlaps", "exists", "length", "order", "by",
        "asc", "desc", "limit", "true", "false", "null", "is" };
    for (const char* keyword : keywords) {
        if (sameWord(word, keyword))
            return true;
    }
    return false;
}

using NodePtr = std::unique_ptr<dbQueryNode>;

// Recursive-descent parser with one method for each level of binding, loosest first: or, and, not,
// comparison, operand. The token list is complete after the constructor and does not change any
// more, so references to tokens stay valid while m_pos moves on.
class Parser {
public:
    Parser(const dbQuery& query, const dbTable& table)
        : m_table(table)
    {
        int slot = 0;
        for (const dbQuery::Part& part : query.parts()) {
            if (part.kind == dbQuery::Part::Text) {
                tokenize(part.text, m_tokens);
                continue;
            }
            // Slots count the values and skip the text parts, in step with
            // dbQueryCompiler::values. In "m_id=", 5, "and m_rect overlaps", r the 5 gets slot 0
            // and r gets slot 1.
            Token token;
            token.slot = slot++;
            if (part.kind == dbQuery::Part::Integer) {
                token.kind = Token::Integer;
                token.integer = part.integer;
            } else if (part.kind == dbQuery::Part::String) {
                token.kind = Token::String;
                token.string = part.string;
            } else {
                token.kind = Token::Rectangle;
                token.rectangle = part.rectangle;
            }
            m_tokens.push_back(token);
        }
        // The closing End token lets peek() read without a bounds test: next() does not step past
        // it, and the accept methods step only over a matching word or symbol.
        m_tokens.push_back(Token());
    }

    // Reads the condition, the order and the limit in this fixed sequence, each of them optional.
    // A query that is empty or starts with "order" or "limit" leaves the root unset, which
    // writeClauses takes as "no condition".
    void parse(dbCompiledQuery& out)
    {
        if (!atKeyword("order") && !atKeyword("limit") && peek().kind != Token::End) {
            out.root = parseOr();
            requirePredicate(*out.root);
        }
        if (acceptKeyword("order")) {
            expectKeyword("by");
            do {
                NodePtr path = parsePath();
                // SQL does the sorting, so a path through an array element or a reference, which
                // has no column, is refused, and so are whole arrays and rectangles.
                if (path->column.empty() || path->type == dbQueryNode::ArrayValue
                    || path->type == dbQueryNode::RectangleValue)
                    queryError("cannot order by " + describe(*path));
                out.orderBy += (out.orderBy.empty() ? "" : ", ") + dbQuoteIdentifier(path->column);
                if (acceptKeyword("desc"))
                    out.orderBy += " DESC";
                else
                    acceptKeyword("asc");
            } while (acceptSymbol(","));
        }
        if (acceptKeyword("limit")) {
            // A minus sign is a symbol token of its own, so "limit -1" fails here and a literal
            // count cannot be negative.
            const Token& token = next();
            if (token.kind != Token::Integer)
                queryError("limit needs a count");
            // A bound count is checked at each use (dbCompiledQuery::limitFor).
            out.limit = token.slot >= 0 ? 0 : token.integer;
            out.limitSlot = token.slot;
        }
        if (peek().kind != Token::End)
            queryError("unexpected text at the end of the query");
        out.variables = m_maxVariables;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    const Token& next()
    {
        const Token& token = m_tokens[m_pos];
        if (token.kind != Token::End)
            ++m_pos;
        return token;
    }
    bool atKeyword(const char* keyword) const
    {
        return peek().kind == Token::Identifier && sameWord(peek().text, keyword);
    }
    bool acceptKeyword(const char* keyword)
    {
        if (!atKeyword(keyword))
            return false;
        ++m_pos;
        return true;
    }
    void expectKeyword(const char* keyword)
    {
        if (!acceptKeyword(keyword))
            queryError(std::string("expected '") + keyword + "'");
    }
    bool atSymbol(const char* symbol) const { return peek().kind == Token::Symbol && peek().text == symbol; }
    bool acceptSymbol(const char* symbol)
    {
        if (!atSymbol(symbol))
            return false;
        ++m_pos;
        return true;
    }
    void expectSymbol(const char* symbol)
    {
        if (!acceptSymbol(symbol))
            queryError(std::string("expected '") + symbol + "'");
    }

    static NodePtr node(dbQueryNode::Kind kind, dbQueryNode::ValueType type)
    {
        NodePtr n(new dbQueryNode);
        n->kind = kind;
        n->type = type;
        return n;
    }

    static std::string describe(const dbQueryNode& n)
    {
        if (n.kind != dbQueryNode::Path)
            return "a value";
        std::string text;
        for (const dbQueryNode::Step& step : n.steps)
            text += (text.empty() ? "" : ".") + step.name;
        return text;
    }

    // Both sides must be conditions. A lone bool field is turned into one by requirePredicate,
    // while "m_id and m_x = 1" with an integer m_id is refused.
    NodePtr logical(dbQueryNode::Kind kind, NodePtr left, NodePtr right)
    {
        requirePredicate(*left);
        requirePredicate(*right);
        NodePtr n = node(kind, dbQueryNode::Predicate);
        n->children.push_back(std::move(left));
        n->children.push_back(std::move(right));
        return n;
    }

    // A bool field used as a condition reads as "field <> 0".
    static void requirePredicate(dbQueryNode& n)
    {
        if (n.type == dbQueryNode::Predicate)
            return;
        if (n.kind == dbQueryNode::Path && n.field && n.field->type == dbFieldType::Bool) {
            NodePtr path(new dbQueryNode);
            // The node is changed in place, since the caller holds n itself and would not see a
            // replacement. The swap moves the path into a new node, n turns into the comparison,
            // and the path and a zero become its two children.
            std::swap(*path, n);
            n.kind = dbQueryNode::Compare;
            n.op = dbQueryNode::Ne;
            n.type = dbQueryNode::Predicate;
            NodePtr zero = node(dbQueryNode::Integer, dbQueryNode::IntValue);
            n.children.push_back(std::move(path));
            n.children.push_back(std::move(zero));
            return;
        }
        queryError("expected a condition, found " + describe(n));
    }

    // Binds loosest, so a = 1 or b = 2 and c = 3 groups as a = 1 or (b = 2 and c = 3). The loop
    // folds to the left: each new operand joins the tree built so far.
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (acceptKeyword("or"))
            left = logical(dbQueryNode::Or, std::move(left), parseAnd());
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (acceptKeyword("and"))
            left = logical(dbQueryNode::And, std::move(left), parseNot());
        return left;
    }

    // Calls itself, so repeated nots nest. It binds tighter than "and": not a = 1 and b = 2
    // negates the first comparison alone.
    NodePtr parseNot()
    {
        if (acceptKeyword("not")) {
            NodePtr operand = parseNot();
            requirePredicate(*operand);
            NodePtr n = node(dbQueryNode::Not, dbQueryNode::Predicate);
            n->children.push_back(std::move(operand));
            return n;
        }
        return parseComparison();
    }

    // Takes at most one operator, so a < b < c leaves the second "<" unread and a later check
    // refuses it. Without an operator the operand is returned as it is, which is how bool fields
    // and parenthesised conditions pass through.
    NodePtr parseComparison()
    {
        NodePtr left = parseOperand();
        static const struct {
            const char* symbol;
            dbQueryNode::CompareOp op;
        } ops[] = { { "=", dbQueryNode::Eq }, { "<>", dbQueryNode::Ne }, { "!=", dbQueryNode::Ne },
            { "<", dbQueryNode::Lt }, { "<=", dbQueryNode::Le }, { ">", dbQueryNode::Gt }, { ">=", dbQueryNode::Ge } };
        for (const auto& candidate : ops) {
            if (acceptSymbol(candidate.symbol))
                return compare(candidate.op, std::move(left), parseOperand());
        }
        // "is null" and "is not null" become = and <> against a Null node. That node counts as an
        // integer, so the test works for number and reference fields, while compare() refuses it
        // for a string.
        if (acceptKeyword("is")) {
            const bool negated = acceptKeyword("not");
            expectKeyword("null");
            return compare(negated ? dbQueryNode::Ne : dbQueryNode::Eq, std::move(left),
                node(dbQueryNode::Null, dbQueryNode::IntValue));
        }
        if (acceptKeyword("in"))
            return parseIn(std::move(left));
        if (acceptKeyword("overlaps")) {
            NodePtr right = parseOperand();
            if (left->type != dbQueryNode::RectangleValue || right->type != dbQueryNode::RectangleValue)
                queryError("overlaps needs two rectangles");
            NodePtr n = node(dbQueryNode::Overlaps, dbQueryNode::Predicate);
            n->children.push_back(std::move(left));
            n->children.push_back(std::move(right));
            return n;
        }
        return left;
    }

    // Only two integers or two strings can be compared. Bool fields, references, null and length()
    // count as integers; rectangles, arrays, structures and finished conditions are refused.
    NodePtr compare(dbQueryNode::CompareOp op, NodePtr left, NodePtr right)
    {
        const bool ints = left->type == dbQueryNode::IntValue && right->type == dbQueryNode::IntValue;
        const bool strings = left->type == dbQueryNode::StringValue && right->type == dbQueryNode::StringValue;
        if (!ints && !strings)
            queryError("cannot compare " + describe(*left) + " with " + describe(*right));
        NodePtr n = node(dbQueryNode::Compare, dbQueryNode::Predicate);
        n->op = op;
        n->children.push_back(std::move(left));
        n->children.push_back(std::move(right));
        return n;
    }

    // The first child is the tested operand and the list values follow from index 1. An empty list
    // is accepted and leaves a single child, a case that SqlWriter::write handles separately.
    NodePtr parseIn(NodePtr left)
    {
        if (left->type != dbQueryNode::IntValue && left->type != dbQueryNode::StringValue)
            queryError("'in' needs a number or text field");
        NodePtr n = node(dbQueryNode::In, dbQueryNode::Predicate);
        n->children.push_back(std::move(left));
        expectSymbol("(");
        if (!acceptSymbol(")")) {
            do {
                NodePtr item = parseLiteral();
                if (item->type != n->children[0]->type)
                    queryError("'in' list value of another type than " + describe(*n->children[0]));
                n->children.push_back(std::move(item));
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        return n;
    }

    // Looks ahead before handing over to parseOperand, so that fields, parentheses and nested
    // conditions cannot stand in an "in" list.
    NodePtr parseLiteral()
    {
        const Token& token = peek();
        if (token.kind == Token::Integer || token.kind == Token::String || token.kind == Token::Rectangle
            || atSymbol("-") || atKeyword("true") || atKeyword("false") || atKeyword("null"))
            return parseOperand();
        queryError("expected a value");
    }

    NodePtr parseOperand()
    {
        // Parentheses start again at the loosest level, so they may hold a condition or a plain
        // value; the type of the returned node tells the caller which it was.
        if (acceptSymbol("(")) {
            NodePtr inner = parseOr();
            expectSymbol(")");
            return inner;
        }
        if (acceptSymbol("-")) {
            const Token& token = next();
            if (token.kind != Token::Integer)
                queryError("expected a number after '-'");
            NodePtr n = node(dbQueryNode::Integer, dbQueryNode::IntValue);
            // A literal is finished with this negation. For a bound value the minus must also be
            // remembered in the node, because integerIn reads the number from the current query:
            // with 5 bound after the minus it gives -5.
            n->integer = -token.integer;
            n->slot = token.slot;
            n->negate = token.slot >= 0;
            return n;
        }
        if (acceptKeyword("exists"))
            return parseExists();
        if (acceptKeyword("length")) {
            expectSymbol("(");
            NodePtr path = parsePath();
            expectSymbol(")");
            if (path->type != dbQueryNode::ArrayValue)
                queryError("length() needs an array, found " + describe(*path));
            NodePtr n = node(dbQueryNode::Length, dbQueryNode::IntValue);
            n->children.push_back(std::move(path));
            return n;
        }
        if (acceptKeyword("true") || acceptKeyword("false")) {
            NodePtr n = node(dbQueryNode::Integer, dbQueryNode::IntValue);
            // acceptKeyword has already moved past the word, so it is the token before m_pos.
            n->integer = sameWord(m_tokens[m_pos - 1].text, "true") ? 1 : 0;
            return n;
        }
        if (acceptKeyword("null"))
            return node(dbQueryNode::Null, dbQueryNode::IntValue);
        const Token& token = peek();
        switch (token.kind) {
        case Token::Integer: {
            NodePtr n = node(dbQueryNode::Integer, dbQueryNode::IntValue);
            n->slot = token.slot;
            n->integer = next().integer;
            return n;
        }
        case Token::String: {
            NodePtr n = node(dbQueryNode::String, dbQueryNode::StringValue);
            n->slot = token.slot;
            n->string = next().string;
            return n;
        }
        case Token::Rectangle: {
            NodePtr n = node(dbQueryNode::Rectangle, dbQueryNode::RectangleValue);
            n->slot = token.slot;
            n->rectangle = next().rectangle;
            return n;
        }
        case Token::Identifier:
            return parsePath();
        default:
            queryError(token.kind == Token::End ? "query ends too early" : "unexpected '" + token.text + "'");
        }
    }

    // The body is a single parseNot() operand, so in exists i: m_a[i] = 1 and m_b = 2 the exists
    // ends before "and"; a wider body needs parentheses.
    NodePtr parseExists()
    {
        const Token& name = next();
        if (name.kind != Token::Identifier || isKeyword(name.text))
            queryError("exists needs a variable name");
        expectSymbol(":");
        // The number is the nesting depth, not a running count: an exists inside another gets 1
        // under the outer 0, while two side by side both get 0. The maximum kept below is
        // therefore the number of variables that can be live at once.
        const int variable = static_cast<int>(m_variables.size());
        m_variables.push_back(name.text);
        m_maxVariables = std::max(m_maxVariables, static_cast<int>(m_variables.size()));
        NodePtr body = parseNot();
        // The name is known only while the body is read; an index that uses it after this point is
        // reported as unknown.
        m_variables.pop_back();
        requirePredicate(*body);
        NodePtr n = node(dbQueryNode::Exists, dbQueryNode::Predicate);
        n->variable = variable;
        // The text does not name the array to walk, so it is taken from the first use of the
        // variable in the body. A variable that is not used as an index has no range and is
        // refused.
        n->range = rangeOf(*body, variable);
        if (!n->range)
            queryError("variable " + name.text + " indexes no array");
        n->children.push_back(std::move(body));
        return n;
    }

    // The array that variable first indexes inside n: the path up to that array.
    NodePtr rangeOf(const dbQueryNode& n, int variable)
    {
        if (n.kind == dbQueryNode::Path) {
            for (size_t i = 0; i < n.steps.size(); ++i) {
                if (n.steps[i].variable != variable)
                    continue;
                NodePtr range = node(dbQueryNode::Path, dbQueryNode::ArrayValue);
                // Keeps the steps up to the indexed array and drops the index of the last one, so
                // the path means the array itself. For m_a[i].m_b[j].m_x and variable j the range
                // is m_a[i].m_b, which still depends on i of the outer exists.
                range->steps.assign(n.steps.begin(), n.steps.begin() + i + 1);
                range->steps.back().variable = -1;
                range->field = range->steps.back().field;
                return range;
            }
            return nullptr;
        }
        for (const NodePtr& child : n.children) {
            if (NodePtr range = rangeOf(*child, variable))
                return range;
        }
        // A nested exists also carries a range path that may use the variable; it is searched only
        // when the nested body gave nothing.
        if (n.range)
            return rangeOf(*n.range, variable);
        return nullptr;
    }

    // Follows the dotted name from the table's record class, with current as the field reached so
    // far and cls as the class that holds the next name. The node gets a column only when the
    // value lies in the record's own columns, and this decides later whether SQL or a filter
    // answers the condition.
    NodePtr parsePath()
    {
        NodePtr n = node(dbQueryNode::Path, dbQueryNode::None);
        const dbClassDescriptor* cls = &m_table.recordClass();
        const dbFieldDescriptor* current = nullptr;
        bool columnable = true;
        std::string column;
        do {
            const Token& name = next();
            if (name.kind != Token::Identifier || isKeyword(name.text))
                queryError("expected a field name");
            dbQueryNode::Step step;
            step.name = name.text;
            if (current) {
                // A structure lies inside the record, so its fields still have a column, such as
                // m_coord.m_x. A reference leads to a record of another table: the step after it
                // is marked as a dereference, and the path loses its column.
                if (current->type == dbFieldType::Structure) {
                    cls = current->structure();
                } else if (current->type == dbFieldType::Reference) {
                    cls = current->referenced();
                    step.dereference = true;
                    columnable = false;
                } else {
                    queryError("field " + describe(*n) + " has no field " + name.text);
                }
            }
            step.field = cls->findField(name.text);
            if (!step.field)
                queryError("no field " + name.text + " in " + cls->name);
            current = step.field;
            column += (column.empty() ? "" : ".") + name.text;
            if (acceptSymbol("[")) {
                const Token& index = next();
                int variable = -1;
                // The scan does not stop at the first match, so when nested exists share a name
                // the innermost one wins.
                for (size_t v = 0; v < m_variables.size(); ++v) {
                    if (index.kind == Token::Identifier && m_variables[v] == index.text)
                        variable = static_cast<int>(v);
                }
                if (variable < 0)
                    queryError("unknown index variable in " + column);
                expectSymbol("]");
                if (current->type != dbFieldType::Array)
                    queryError("field " + column + " is not an array");
                step.variable = variable;
                // From here the path speaks of one element, so in m_a[i].m_x the name m_x is
                // looked up in the class of the element, not in that of the array's owner.
                current = current->element.get();
                columnable = false;
            }
            n->steps.push_back(step);
        } while (acceptSymbol("."));
        n->field = current;
        switch (current->type) {
        case dbFieldType::String:
            n->type = dbQueryNode::StringValue;
            break;
        case dbFieldType::Rectangle:
            n->type = dbQueryNode::RectangleValue;
            break;
        case dbFieldType::Array:
            n->type = dbQueryNode::ArrayValue;
            break;
        case dbFieldType::Structure:
            n->type = dbQueryNode::StructureValue;
            break;
        // Bool, the integers of all widths and references share this type; a bound reference
        // arrives as its object id, which makes it comparable with a reference field.
        default:
            n->type = dbQueryNode::IntValue;
            break;
        }
        if (columnable)
            n->column = column;
        return n;
    }

    const dbTable& m_table;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    // Names of the exists variables in scope, outermost first; the position of a name is its
    // variable number.
    std::vector<std::string> m_variables;
    int m_maxVariables = 0;
};

// SQL for the part of a condition that the stored columns answer.
class SqlWriter {
public:
    SqlWriter(const dbTable& table, dbSqlValues& binds)
        : m_table(table)
        , m_binds(binds)
    {
    }

    // A condition goes to SQL whole or not at all: one exists or one path without a column
    // anywhere below makes all of it a filter. In m_b = 1 or exists i: (...) the first half has a
    // column, yet SQL alone cannot decide the "or".
    static bool translatable(const dbQueryNode& n)
    {
        switch (n.kind) {
        case dbQueryNode::Exists:
            return false;
        case dbQueryNode::Path:
            return !n.column.empty();
        default:
            for (const NodePtr& child : n.children) {
                if (!translatable(*child))
                    return false;
            }
            return true;
        }
    }

    // Operators are written with their own parentheses, so SQL precedence plays no part. Each
    // value becomes a numbered parameter tied to its place in m_binds, so the order in which C++
    // evaluates two write() calls of one expression cannot mix the values up.
    std::string write(const dbQueryNode& n)
    {
        switch (n.kind) {
        case dbQueryNode::And:
            return "(" + write(*n.children[0]) + " AND " + write(*n.children[1]) + ")";
        case dbQueryNode::Or:
            return "(" + write(*n.children[0]) + " OR " + write(*n.children[1]) + ")";
        case dbQueryNode::Not:
            return "(NOT " + write(*n.children[0]) + ")";
        case dbQueryNode::Compare: {
            // Indexed by CompareOp, so the order of the entries must follow that enumeration.
            static const char* const ops[] = { "=", "<>", "<", "<=", ">", ">=" };
            return "(" + write(*n.children[0]) + " " + ops[n.op] + " " + write(*n.children[1]) + ")";
        }
        case dbQueryNode::In: {
            // Nothing is in an empty list, so the condition becomes the constant 0, which SQLite
            // reads as false.
            if (n.children.size() == 1)
                return "(0)";
            std::string sql = "(" + write(*n.children[0]) + " IN (";
            for (size_t i = 1; i < n.children.size(); ++i)
                sql += (i > 1 ? ", " : "") + write(*n.children[i]);
            return sql + "))";
        }
        case dbQueryNode::Overlaps:
            return overlaps(n);
        case dbQueryNode::Length:
            // dbarray_length is not built into SQLite, so it has to be registered on the
            // connection before such a statement is prepared.
            return "dbarray_length(" + dbQuoteIdentifier(n.children[0]->column) + ")";
        case dbQueryNode::Path:
            return dbQuoteIdentifier(n.column);
        case dbQueryNode::Integer: {
            dbSqlValue value;
            value.integer = n.integer;
            value.slot = n.slot;
            value.negate = n.negate;
            return bind(std::move(value));
        }
        case dbQueryNode::Null:
            // Null is the integer 0 here, not SQL NULL: a comparison with NULL by = or <> yields
            // NULL and would select no row.
            return bindInteger(0);
        case dbQueryNode::String: {
            dbSqlValue value;
            // Strings are compared as blobs in the codec's form. A literal is encoded once, here;
            // for a bound value the blob stays empty, because dbSqlValue::bind encodes the text of
            // the current query.
            value.isBlob = true;
            value.slot = n.slot;
            if (n.slot < 0)
                dbValueCodec::encodeString(n.string.c_str(), value.blob);
            return bind(std::move(value));
        }
        default:
            queryError("rectangle value outside 'overlaps'");
        }
    }

private:
    std::string bind(dbSqlValue value)
    {
        // SQLite numbers parameters from 1, so the size after the push is the number of the value
        // just added: ?5 is m_binds[4].
        m_binds.push_back(std::move(value));
        return "?" + std::to_string(m_binds.size());
    }
    std::string bindInteger(int64_t integer)
    {
        dbSqlValue value;
        value.integer = integer;
        return bind(std::move(value));
    }
    // A corner of the rectangle value as the spatial index sorts it.
    std::string bindCorner(const dbQueryNode& rect, int corner)
    {
        // For a bound rectangle the slot and the corner index are what count, as dbSqlValue::bind
        // reads the corner again from the current value.
        dbSqlValue value;
        value.slot = rect.slot;
        value.corner = corner;
        value.integer = rect.rectangle.normalized().boundary[corner];
        return bind(std::move(value));
    }

    std::string overlaps(const dbQueryNode& n)
    {
        const dbQueryNode* path = n.children[0].get();
        const dbQueryNode* rect = n.children[1].get();
        // The operands may stand in either order; after the swap path is the field and rect the
        // value. Two fields or two values fail the test below.
        if (path->kind != dbQueryNode::Path)
            std::swap(path, rect);
        if (path->kind != dbQueryNode::Path || rect->kind != dbQueryNode::Rectangle)
            queryError("overlaps needs a rectangle field and a rectangle value");
        // Where the file holds the index as an R-tree, SQLite searches it; a plain index table holds
        // the same corners as the record's columns.
        const dbSpatialIndex* index = m_table.spatialIndex(path->column);
        if (index && index->fileRTree()) {
            const std::string& spatial = index->name();
            // Rectangles overlap when on both axes each begins no later than the other ends, so
            // touching edges count. A stored x range of 0 to 10 meets a value range of 10 to 20,
            // since 0 <= 20 and 10 >= 10.
            const std::string maxX = bindCorner(*rect, dbRectangle::maxX);
            const std::string minX = bindCorner(*rect, dbRectangle::minX);
            const std::string maxY = bindCorner(*rect, dbRectangle::maxY);
            const std::string minY = bindCorner(*rect, dbRectangle::minY);
            return "(" + dbQuoteIdentifier(dbTable::oidColumn()) + " IN (SELECT id FROM " + dbQuoteIdentifier(spatial)
                + " WHERE minX <= " + maxX + " AND maxX >= " + minX + " AND minY <= " + maxY + " AND maxY >= " + minY
                + "))";
        }
        auto column = [&](const char* part) { return dbQuoteIdentifier(path->column + part); };
        // Without a spatial index the stored corners are compared directly, sorted as the index sorts them.
        const std::string x0 = column(".minX"), x1 = column(".maxX"), y0 = column(".minY"), y1 = column(".maxY");
        const std::string maxX = bindCorner(*rect, dbRectangle::maxX);
        const std::string minX = bindCorner(*rect, dbRectangle::minX);
        const std::string maxY = bindCorner(*rect, dbRectangle::maxY);
        const std::string minY = bindCorner(*rect, dbRectangle::minY);
        // With two arguments min() and max() are scalar functions in SQLite, not aggregates, so
        // the corners are put in order row by row: a stored minX of 10 and maxX of 0 is tested as
        // 0 to 10.
        return "(min(" + x0 + "," + x1 + ") <= " + maxX + " AND max(" + x0 + "," + x1 + ") >= " + minX + " AND min("
            + y0 + "," + y1 + ") <= " + maxY + " AND max(" + y0 + "," + y1 + ") >= " + minY + ")";
    }

    const dbTable& m_table;
    // Belongs to the caller and is only appended to, so parameter numbers already written into SQL
    // text stay right.
    dbSqlValues& m_binds;
};

// Flattens nested "and" nodes from left to right: (a and b) and c gives a, b, c, while "or" and
// "not" stay whole. The pointers lead into the tree, which has to outlive them.
void splitConjuncts(const dbQueryNode& n, std::vector<const dbQueryNode*>& out)
{
    if (n.kind == dbQueryNode::And) {
        splitConjuncts(*n.children[0], out);
        splitConjuncts(*n.children[1], out);
    } else {
        out.push_back(&n);
    }
}

// The rectangle value of "field overlaps rectangle" when the field has a spatial index.
const dbQueryNode* spatialRectangle(const dbQueryNode& n, const dbTable& table, std::string& field)
{
    if (n.kind != dbQueryNode::Overlaps)
        return nullptr;
    const dbQueryNode* path = n.children[0].get();
    const dbQueryNode* rect = n.children[1].get();
    if (path->kind != dbQueryNode::Path)
        std::swap(path, rect);
    // An empty column marks a path through an array or a reference, which this table's own index
    // does not cover. The field name is written only on success.
    if (path->kind != dbQueryNode::Path || rect->kind != dbQueryNode::Rectangle || path->column.empty()
        || table.spatialIndexName(path->column).empty())
        return nullptr;
    field = path->column;
    return rect;
}

} // namespace

// The values must come from a query of the same form, in the order of dbQueryCompiler::values,
// because the slot indexes them directly.
int64_t dbQueryNode::integerIn(const dbQueryValues& values) const
{
    if (slot < 0)
        return integer;
    return negate ? -values[static_cast<size_t>(slot)].integer : values[static_cast<size_t>(slot)].integer;
}

const std::u16string& dbQueryNode::stringIn(const dbQueryValues& values) const
{
    return slot < 0 ? string : values[static_cast<size_t>(slot)].string;
}

const dbRectangle& dbQueryNode::rectangleIn(const dbQueryValues& values) const
{
    return slot < 0 ? rectangle : values[static_cast<size_t>(slot)].rectangle;
}

// Binds one parameter. Without a slot the value was fixed at compile time; with one it is taken
// from the current query and converted here to a blob, a rectangle corner or an integer.
void dbSqlValue::bind(sqlite3_stmt* stmt, int param, const dbQueryValues& values) const
{
    if (slot < 0) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so this object must stay
        // alive and unchanged as long as the statement uses the binding.
        if (isBlob)
            sqlite3_bind_blob(stmt, param, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        else
            sqlite3_bind_int64(stmt, param, integer);
        return;
    }
    const dbQuery::Part& value = values[static_cast<size_t>(slot)];
    if (isBlob) {
        // The encoded bytes live only in this block, so SQLITE_TRANSIENT makes SQLite take its own
        // copy.
        std::string bytes;
        dbValueCodec::encodeString(value.string.c_str(), bytes);
        sqlite3_bind_blob(stmt, param, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    } else if (corner >= 0) {
        sqlite3_bind_int64(stmt, param, value.rectangle.normalized().boundary[corner]);
    } else {
        sqlite3_bind_int64(stmt, param, negate ? -value.integer : value.integer);
    }
}

// Entry i goes to parameter i + 1, the numbering that SqlWriter::bind gave out. A LIMIT parameter
// is not among the entries and has to be bound separately.
void dbBindSqlValues(sqlite3_stmt* stmt, const dbSqlValues& binds, const dbQueryValues& values)
{
    for (size_t i = 0; i < binds.size(); ++i)
        binds[i].bind(stmt, static_cast<int>(i) + 1, values);
}

// The parser has settled a literal count, but a bound one can differ at each run, so a negative
// value is refused here; 0 is a valid count.
int64_t dbCompiledQuery::limitFor(const dbQueryValues& values) const
{
    if (limitSlot < 0)
        return limit;
    const int64_t count = values[static_cast<size_t>(limitSlot)].integer;
    if (count < 0)
        queryError("limit needs a count");
    return count;
}

// May be called only when spatialRectangle is set, which writeClauses does for a query it leads
// through a spatial index.
dbRectangle dbCompiledQuery::spatialRectangleFor(const dbQueryValues& values) const
{
    return spatialRectangle->rectangleIn(values).normalized();
}

// Defined here, where dbStatement is a complete type, because std::unique_ptr needs that to delete
// the idle statements.
dbCompiledQuery::~dbCompiledQuery() = default;

// Hands out an idle statement if there is one and makes a new one otherwise, so that two cursors
// do not share one. The caller owns it until it passes it to giveBack with the same projection.
// The SQL depends on the projection, so each has its own set; null stands for the table's own
// select list.
std::unique_ptr<dbStatement> dbCompiledQuery::takeStatement(const dbTable& table, const dbProjection* projection) const
{
    Statements* set = nullptr;
    for (Statements& candidate : m_statements) {
        if (candidate.projection == projection)
            set = &candidate;
    }
    if (!set) {
        m_statements.emplace_back();
        set = &m_statements.back();
        set->projection = projection;
        set->sql = "SELECT " + (projection ? projection->selectList : table.selectList()) + " FROM "
            + dbQuoteIdentifier(table.name()) + " " + clauses;
    }
    if (set->idle.empty())
        return std::unique_ptr<dbStatement>(new dbStatement(table.connection(), set->sql));
    std::unique_ptr<dbStatement> statement = std::move(set->idle.back());
    set->idle.pop_back();
    return statement;
}

// Keeps at most four idle statements for a projection. One that finds no place is destroyed when
// the function returns, as the parameter owns it.
void dbCompiledQuery::giveBack(const dbProjection* projection, std::unique_ptr<dbStatement> statement) const
{
    // A reset statement holds no read of the table any more.
    statement->fresh();
    for (Statements& set : m_statements) {
        // Several cursors walk one form at once only now and then.
        if (set.projection == projection && set.idle.size() < 4) {
            set.idle.push_back(std::move(statement));
            return;
        }
    }
}

// The result object must come in freshly made, because parsing and clause writing append to its
// strings and lists. After an exception it is partly filled and must not be used.
void dbQueryCompiler::compile(const dbQuery& query, const dbTable& table, dbCompiledQuery& out)
{
    Parser parser(query, table);
    parser.parse(out);
    writeClauses(out, table);
}

void dbQueryCompiler::writeClauses(dbCompiledQuery& out, const dbTable& table)
{
    const std::string oid = dbQuoteIdentifier(dbTable::oidColumn());
    if (!out.root) {
        whereClauses(out, oid);
        return;
    }
    std::vector<const dbQueryNode*> conjuncts;
    splitConjuncts(*out.root, conjuncts);
    SqlWriter writer(table, out.binds);
    std::vector<const dbQueryNode*> translated;
    for (const dbQueryNode* conjunct : conjuncts) {
        // In m_id = 5 and exists i: (m_a[i] = 3) the comparison goes into the SQL and the exists
        // into the filters. SQL can then return too many rows but not too few, and the filters
        // have to be tested on each row.
        if (SqlWriter::translatable(*conjunct)) {
            out.where += (out.where.empty() ? "" : " AND ") + writer.write(*conjunct);
            translated.push_back(conjunct);
        } else {
            out.filters.push_back(conjunct);
        }
    }
    for (const dbQueryNode* conjunct : translated) {
        // A query with an order is left to whereClauses, since only the clauses written there
        // sort.
        if (!out.orderBy.empty())
            break;
        // The first overlaps condition on an indexed field is taken; a further one stays among the
        // other conditions.
        out.spatialRectangle = spatialRectangle(*conjunct, table, out.spatialField);
        if (!out.spatialRectangle)
            continue;
        // The other conditions are written a second time with a list of their own, so that their
        // parameters count from 1. For m_rect overlaps r and m_kind = 3 the four corners take ?1
        // to ?4 in where and the 3 is ?5; in restWhere the 3 is ?1 and the object id ?2.
        SqlWriter rest(table, out.restBinds);
        for (const dbQueryNode* other : translated) {
            if (other != conjunct)
                out.restWhere += (out.restWhere.empty() ? "" : " AND ") + rest.write(*other);
        }
        // Each candidate is tested by its id when a condition is left.
        if (!out.restWhere.empty() || !out.filters.empty()) {
            const std::string byId = oid + "=?" + std::to_string(out.restBinds.size() + 1);
            out.clauses = "WHERE " + (out.restWhere.empty() ? byId : out.restWhere + " AND " + byId);
        }
        // Returning here skips whereClauses, so on this path the clauses carry neither ORDER BY
        // nor LIMIT.
        return;
    }
    whereClauses(out, oid);
}

void dbQueryCompiler::whereClauses(dbCompiledQuery& out, const std::string& oid)
{
    if (!out.where.empty())
        out.clauses = "WHERE " + out.where + " ";
    // Ties, and selections without an order, go by object id.
    out.clauses += "ORDER BY " + (out.orderBy.empty() ? oid : out.orderBy + ", " + oid);
    // SQL may count the limit only when it tests all conditions. With a filter left, LIMIT 10
    // could deliver ten rows of which the filter drops seven, and three would remain although more
    // match further on.
    out.limitInSql = (out.limit >= 0 || out.limitSlot >= 0) && out.filters.empty();
    // The count takes the number after the last entry of binds, and limitFor supplies its value,
    // so a bound count can change without new SQL text.
    if (out.limitInSql)
        out.clauses += " LIMIT ?" + std::to_string(out.binds.size() + 1);
}

// Gives equal keys to queries that differ only in their bound values: "m_id=" with 5 or with 7
// bound shares one key. A number written in the text is part of the key and makes another form.
void dbQueryCompiler::formKey(const dbQuery& query, std::string& key)
{
    // Every text part ends with a blank and holds no zero byte, so a text never reads as the mark
    // of a value.
    key.clear();
    for (const dbQuery::Part& part : query.parts()) {
        switch (part.kind) {
        case dbQuery::Part::Text:
            key += part.text;
            break;
        case dbQuery::Part::Integer:
            key += "\x01I";
            break;
        case dbQuery::Part::String:
            key += "\x01S";
            break;
        case dbQuery::Part::Rectangle:
            key += "\x01R";
            break;
        }
        // The zero byte closes each part, so the key also shows where one text piece ends and the
        // next begins.
        key += '\0';
    }
}

// Skipping the text parts makes each index in the result equal to the slot that the Parser
// constructor gave the value. Earlier contents are dropped, so a vector can be used again.
void dbQueryCompiler::values(const dbQuery& query, dbQueryValues& out)
{
    out.clear();
    for (const dbQuery::Part& part : query.parts()) {
        if (part.kind != dbQuery::Part::Text)
            out.push_back(part);
    }
}
