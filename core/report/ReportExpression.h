#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace domv::report {

// Looks up a name of an expression: a field of the current row ("BETRAG",
// "AUFTRAG.BETRAG") or a report text ("BerichtErg1"). Invalid when unknown.
using NameResolver = std::function<QVariant(const QString& name)>;

// A small expression language for report elements and group keys:
// numbers, 'texts', names, + - * /, = <> < > <= >=, AND OR NOT, parentheses,
// IF(c, a, b), FORMAT(value, 'mask'), STR(v), UPPER(t), LOWER(t), TRIM(t), DATE(),
// FORMATNUMERIC('0.00', v) (rounded, as text), STRTONUM(t),
// and the aggregates SUM(x), COUNT(), AVG(x), MIN(x), MAX(x). An aggregate keeps its
// own running value: the report engine feeds it every detail row (accumulate) and
// clears it where its scope starts (resetAggregates).
class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Throws std::runtime_error with a German text on a syntax error.
    static Expression parse(const QString& text);

    QVariant evaluate(const NameResolver& names) const;
    bool hasAggregates() const;
    void accumulate(const NameResolver& names);
    void resetAggregates();
    bool isEmpty() const { return !m_root; }

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    std::vector<Node*> m_aggregates;
};

}
