#include "core/report/ReportExpression.h"
#include "core/Money.h"

#include "core/report/ReportFormat.h"
#include "core/report/ReportLimits.h"

#include <QDate>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace domv::report {

struct Expression::Node {
    enum Kind { Const, Name, Unary, Binary, Call, Aggregate } kind = Const;
    QVariant value;
    QString name; // name, operator or function (upper case)
    std::vector<std::unique_ptr<Node>> args;
    int height = 1; // of the tree below and including this node
    // running state of an aggregate
    double sum = 0;
    long long count = 0;
    QVariant minMax;
};

namespace {

using Node = Expression::Node;

[[noreturn]] void fail(const QString& text, const QString& why)
{
    // a hostile expression may be long: the message shows its beginning
    const QString shown = text.size() > 80 ? text.left(80) + QStringLiteral("…") : text;
    throw std::runtime_error(QStringLiteral("Fehler im Ausdruck \"%1\": %2").arg(shown, why).toStdString());
}

bool isNumber(const QVariant& v)
{
    return istZahlwert(v) || v.typeId() == QMetaType::Bool;
}

double toNumber(const QVariant& v)
{
    if (isNumber(v))
        return v.toDouble();
    bool ok = false;
    double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? d : 0.0;
}

bool truthy(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0.0;
    return !v.toString().isEmpty();
}

int compareValues(const QVariant& a, const QVariant& b)
{
    if ((isNumber(a) || a.isNull()) && (isNumber(b) || b.isNull())) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString());
}

class Parser {
public:
    Parser(const QString& text, std::vector<Node*>& aggregates)
        : m_text(text)
        , m_aggs(aggregates)
    {
    }

    std::unique_ptr<Node> parseAll()
    {
        next();
        auto n = parseOr();
        if (m_tok != End)
            fail(m_text, QStringLiteral("unerwartetes Zeichen bei \"%1\"").arg(m_lexeme));
        return n;
    }

private:
    enum Tok { End, Num, Str, Ident, Op, LParen, RParen, Comma };

    void next()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        m_lexeme.clear();
        if (m_pos >= m_text.size()) {
            m_tok = End;
            return;
        }
        const QChar c = m_text[m_pos];
        if (c.isDigit()) {
            int s = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            m_lexeme = m_text.mid(s, m_pos - s);
            m_tok = Num;
        } else if (c == u'\'' || c == u'"') {
            const QChar q = c;
            ++m_pos;
            QString s;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(m_text, QStringLiteral("Text ohne Ende"));
                if (m_text[m_pos] == q) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == q) {
                        s += q;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            m_lexeme = s;
            m_tok = Str;
        } else if (c.isLetter() || c == u'_') {
            int s = m_pos;
            while (m_pos < m_text.size()
                   && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'.'))
                ++m_pos;
            m_lexeme = m_text.mid(s, m_pos - s);
            const QString up = m_lexeme.toUpper();
            m_tok = (up == QLatin1String("AND") || up == QLatin1String("OR") || up == QLatin1String("NOT")) ? Op : Ident;
            if (m_tok == Op)
                m_lexeme = up;
        } else if (c == u'(') {
            ++m_pos;
            m_tok = LParen;
            m_lexeme = c;
        } else if (c == u')') {
            ++m_pos;
            m_tok = RParen;
            m_lexeme = c;
        } else if (c == u',') {
            ++m_pos;
            m_tok = Comma;
            m_lexeme = c;
        } else {
            static const char* ops[] = {"<=", ">=", "<>", "=", "<", ">", "+", "-", "*", "/"};
            for (const char* o : ops) {
                const QLatin1String op(o);
                if (QStringView(m_text).mid(m_pos).startsWith(op)) {
                    m_pos += int(op.size());
                    m_tok = Op;
                    m_lexeme = op;
                    return;
                }
            }
            fail(m_text, QStringLiteral("unerwartetes Zeichen \"%1\"").arg(c));
        }
    }

    bool isOp(const char* op) const { return m_tok == Op && m_lexeme == QLatin1String(op); }

    std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->name = op;
        n->args.push_back(std::move(l));
        n->args.push_back(std::move(r));
        return grown(std::move(n));
    }

    // Evaluation and destruction walk the tree recursively: its height is bounded.
    std::unique_ptr<Node> grown(std::unique_ptr<Node> n)
    {
        for (const auto& a : n->args)
            n->height = std::max(n->height, a->height + 1);
        if (n->height > ReportLimits::kMaxExpressionHeight)
            fail(m_text, QStringLiteral("zu lang verkettet (höchstens %1 Stufen)").arg(ReportLimits::kMaxExpressionHeight));
        return n;
    }

    // Every nesting (brackets, signs, calls) passes parseUnary: its depth is bounded
    // before the stack is.
    struct Nesting {
        Parser& p;
        explicit Nesting(Parser& parser)
            : p(parser)
        {
            if (++p.m_nesting > ReportLimits::kMaxExpressionNesting)
                fail(p.m_text, QStringLiteral("zu tief geschachtelt (höchstens %1 Ebenen)").arg(ReportLimits::kMaxExpressionNesting));
        }
        ~Nesting() { --p.m_nesting; }
    };

    std::unique_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        while (isOp("OR")) {
            next();
            l = binary(QStringLiteral("OR"), std::move(l), parseAnd());
        }
        return l;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseCmp();
        while (isOp("AND")) {
            next();
            l = binary(QStringLiteral("AND"), std::move(l), parseCmp());
        }
        return l;
    }

    std::unique_ptr<Node> parseCmp()
    {
        auto l = parseAdd();
        if (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = m_lexeme;
            next();
            l = binary(op, std::move(l), parseAdd());
        }
        return l;
    }

    std::unique_ptr<Node> parseAdd()
    {
        auto l = parseMul();
        while (isOp("+") || isOp("-")) {
            const QString op = m_lexeme;
            next();
            l = binary(op, std::move(l), parseMul());
        }
        return l;
    }

    std::unique_ptr<Node> parseMul()
    {
        auto l = parseUnary();
        while (isOp("*") || isOp("/")) {
            const QString op = m_lexeme;
            next();
            l = binary(op, std::move(l), parseUnary());
        }
        return l;
    }

    std::unique_ptr<Node> parseUnary()
    {
        const Nesting nesting(*this);
        if (isOp("-") || isOp("NOT")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->name = m_lexeme;
            next();
            n->args.push_back(parseUnary());
            return grown(std::move(n));
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        auto n = std::make_unique<Node>();
        switch (m_tok) {
        case Num: {
            bool ok = false;
            const double d = m_lexeme.toDouble(&ok);
            if (!ok)
                fail(m_text, QStringLiteral("ungültige Zahl %1").arg(m_lexeme));
            n->value = m_lexeme.contains(u'.') ? QVariant(d) : QVariant(m_lexeme.toLongLong());
            next();
            return n;
        }
        case Str:
            n->value = m_lexeme;
            next();
            return n;
        case LParen: {
            next();
            auto inner = parseOr();
            if (m_tok != RParen)
                fail(m_text, QStringLiteral("\")\" fehlt"));
            next();
            return inner;
        }
        case Ident: {
            const QString ident = m_lexeme;
            next();
            if (m_tok != LParen) {
                const QString up = ident.toUpper();
                if (up == QLatin1String("TRUE") || up == QLatin1String("FALSE")) {
                    n->value = up == QLatin1String("TRUE");
                    return n;
                }
                n->kind = Node::Name;
                n->name = ident;
                return n;
            }
            next();
            n->name = ident.toUpper();
            static const QStringList aggs = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                             QStringLiteral("MIN"), QStringLiteral("MAX")};
            static const QStringList funcs = {QStringLiteral("IF"), QStringLiteral("FORMAT"), QStringLiteral("STR"),
                                              QStringLiteral("UPPER"), QStringLiteral("LOWER"),
                                              QStringLiteral("TRIM"), QStringLiteral("DATE"),
                                              QStringLiteral("FORMATNUMERIC"), QStringLiteral("STRTONUM")};
            n->kind = aggs.contains(n->name) ? Node::Aggregate : Node::Call;
            if (n->kind == Node::Call && !funcs.contains(n->name))
                fail(m_text, QStringLiteral("unbekannte Funktion %1").arg(ident));
            if (m_tok != RParen) {
                for (;;) {
                    n->args.push_back(parseOr());
                    if (m_tok == Comma) {
                        next();
                        continue;
                    }
                    break;
                }
            }
            if (m_tok != RParen)
                fail(m_text, QStringLiteral("\")\" fehlt"));
            next();
            if (n->kind == Node::Aggregate) {
                if (n->name != QLatin1String("COUNT") && n->args.size() != 1)
                    fail(m_text, QStringLiteral("%1 braucht ein Argument").arg(n->name));
                m_aggs.push_back(n.get());
            }
            return grown(std::move(n));
        }
        default:
            fail(m_text, m_tok == End ? QStringLiteral("unvollständig")
                                      : QStringLiteral("unerwartet \"%1\"").arg(m_lexeme));
        }
    }

    QString m_text;
    std::vector<Node*>& m_aggs;
    int m_pos = 0;
    int m_nesting = 0;
    Tok m_tok = End;
    QString m_lexeme;
};

QVariant eval(const Node& n, const NameResolver& names)
{
    switch (n.kind) {
    case Node::Const:
        return n.value;
    case Node::Name:
        return names ? names(n.name) : QVariant();
    case Node::Unary: {
        const QVariant v = eval(*n.args[0], names);
        if (n.name == QLatin1String("NOT"))
            return !truthy(v);
        return -toNumber(v);
    }
    case Node::Binary: {
        const QString& op = n.name;
        if (op == QLatin1String("AND"))
            return truthy(eval(*n.args[0], names)) && truthy(eval(*n.args[1], names));
        if (op == QLatin1String("OR"))
            return truthy(eval(*n.args[0], names)) || truthy(eval(*n.args[1], names));
        const QVariant a = eval(*n.args[0], names);
        const QVariant b = eval(*n.args[1], names);
        if (op == QLatin1String("+")) {
            if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                return a.toString() + b.toString();
            return toNumber(a) + toNumber(b);
        }
        if (op == QLatin1String("-"))
            return toNumber(a) - toNumber(b);
        if (op == QLatin1String("*"))
            return toNumber(a) * toNumber(b);
        if (op == QLatin1String("/")) {
            const double d = toNumber(b);
            return d == 0.0 ? QVariant(0.0) : QVariant(toNumber(a) / d);
        }
        const int c = compareValues(a, b);
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        return c >= 0;
    }
    case Node::Call: {
        const QString& f = n.name;
        auto arg = [&](size_t i) { return i < n.args.size() ? eval(*n.args[i], names) : QVariant(); };
        if (f == QLatin1String("IF"))
            return truthy(arg(0)) ? arg(1) : arg(2);
        if (f == QLatin1String("FORMAT"))
            return formatValue(arg(0), arg(1).toString());
        if (f == QLatin1String("STR"))
            return formatValue(arg(0), {});
        if (f == QLatin1String("UPPER"))
            return arg(0).toString().toUpper();
        if (f == QLatin1String("LOWER"))
            return arg(0).toString().toLower();
        if (f == QLatin1String("TRIM"))
            return arg(0).toString().trimmed();
        if (f == QLatin1String("DATE"))
            return QDate::currentDate();
        if (f == QLatin1String("FORMATNUMERIC")) {
            // The value rounded to the mask's decimals (halves away from zero), as text.
            const QString mask = arg(0).toString();
            const int punkt = int(mask.indexOf(u'.'));
            const int stellen = punkt < 0 ? 0 : int(mask.size()) - punkt - 1;
            const double v = arg(1).toDouble();
            const double r = stellen == 2 ? Money::Round2(v) : std::round(v * std::pow(10.0, stellen)) / std::pow(10.0, stellen);
            return QString::number(r, 'f', stellen);
        }
        if (f == QLatin1String("STRTONUM")) {
            QString t = arg(0).toString().trimmed();
            t.replace(u',', u'.');
            return t.toDouble();
        }
        return {};
    }
    case Node::Aggregate:
        if (n.name == QLatin1String("SUM"))
            return n.sum;
        if (n.name == QLatin1String("COUNT"))
            return n.count;
        if (n.name == QLatin1String("AVG"))
            return n.count ? n.sum / double(n.count) : 0.0;
        return n.minMax;
    }
    return {};
}

} // namespace

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::parse(const QString& text)
{
    Expression e;
    if (text.trimmed().isEmpty())
        return e;
    Parser p(text, e.m_aggregates);
    e.m_root = p.parseAll();
    return e;
}

QVariant Expression::evaluate(const NameResolver& names) const
{
    return m_root ? eval(*m_root, names) : QVariant();
}

bool Expression::hasAggregates() const
{
    return !m_aggregates.empty();
}

void Expression::accumulate(const NameResolver& names)
{
    for (Node* a : m_aggregates) {
        if (a->name == QLatin1String("COUNT")) {
            if (a->args.empty() || !eval(*a->args[0], names).isNull())
                ++a->count;
            continue;
        }
        const QVariant v = eval(*a->args[0], names);
        if (!v.isValid() || v.isNull())
            continue;
        a->sum += toNumber(v);
        ++a->count;
        if (a->name == QLatin1String("MIN") || a->name == QLatin1String("MAX")) {
            const int c = a->minMax.isValid() ? compareValues(v, a->minMax) : 0;
            if (!a->minMax.isValid() || (a->name == QLatin1String("MIN") ? c < 0 : c > 0))
                a->minMax = v;
        }
    }
}

void Expression::resetAggregates()
{
    for (Node* a : m_aggregates) {
        a->sum = 0;
        a->count = 0;
        a->minMax = QVariant();
    }
}

}
