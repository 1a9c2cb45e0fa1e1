#pragma once
#include <QDate>
#include <QLineEdit>

namespace domv {

// A date field "dd.mm.yyyy" that may stay empty; typed text that is no date is
// kept as typed so that the save check can name it.
class Datumsfeld : public QLineEdit {
    Q_OBJECT
public:
    explicit Datumsfeld(QWidget* parent = nullptr);

    void setDatum(const QDate& d);
    // Invalid when empty or no date.
    QDate datum() const;
    bool leer() const;
    bool gueltig() const { return leer() || datum().isValid(); }
};

}
