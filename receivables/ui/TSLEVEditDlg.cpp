/*
 * Asks for a corrected date and voucher number and hands them back without storing anything. A
 * caller fills the fields with setWerte(), shows the dialog modally and reads datum() and
 * belegNr() once it was accepted. Saving goes through the accept() override, which keeps the
 * dialog open until the date is valid.
 */
#include "receivables/ui/TSLEVEditDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace domv {

TSLEVEditDlg::TSLEVEditDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SLEVEditDlg"));
    setWindowTitle(QStringLiteral("Sammler: Datum, Beleg-Nr. ändern"));
    auto* hinweis = new QLabel(QStringLiteral("Hinweis: Wenn Sie den Sammler mit falschem Datum oder Beleg-Nr.\n"
                                              "gebucht haben, können Sie Datum und Beleg-Nr. berichtigen."),
                               this);
    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("DatumTimePicker"));
    auto* heute = new QPushButton(QStringLiteral("Heute"), this);
    heute->setObjectName(QStringLiteral("HeuteBtn"));
    // Push buttons in a dialog are auto-default, so without this Enter could set today's date
    // instead of saving.
    heute->setAutoDefault(false);
    m_beleg = new QSpinBox(this);
    m_beleg->setObjectName(QStringLiteral("BelNumberEdit"));
    // Starts at 0 so that a missing voucher number, converted to 0, can be shown unchanged;
    // setValue() clamps anything outside the range.
    m_beleg->setRange(0, 999999999);

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Datum:"), this), 0, 0);
    felder->addWidget(m_datum, 0, 1);
    felder->addWidget(heute, 0, 2);
    felder->addWidget(new QLabel(QStringLiteral("Beleg-Nr.:"), this), 1, 0);
    felder->addWidget(m_beleg, 1, 1);

    auto* leiste = new QHBoxLayout;
    auto* ok = Fensterteile::barButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"));
    auto* abbruch = Fensterteile::barButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    leiste->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(hinweis);
    lay->addLayout(felder);
    lay->addLayout(leiste);
    // accept() is virtual, so this connection to the base class method still runs the date check
    // in the override.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(heute, &QPushButton::clicked, this, [this] { m_datum->setDatum(QDate::currentDate()); });
    setFixedSize(sizeHint());
    TVars::ApplyVistaLook(this);
}

void TSLEVEditDlg::setWerte(const QDate& datum, int belegNr)
{
    m_datum->setDatum(datum);
    m_beleg->setValue(belegNr);
}

QDate TSLEVEditDlg::datum() const
{
    return m_datum->datum();
}

int TSLEVEditDlg::belegNr() const
{
    return m_beleg->value();
}

void TSLEVEditDlg::accept()
{
    // Typed text the spin box has not yet taken over becomes its value here, before belegNr() is
    // read.
    m_beleg->interpretText();
    if (!m_datum->datum().isValid()) {
        MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), MsgKind::Information);
        m_datum->setFocus();
        // Without the base class call the modal loop goes on and the input stays in place.
        return;
    }
    QDialog::accept();
}

}
