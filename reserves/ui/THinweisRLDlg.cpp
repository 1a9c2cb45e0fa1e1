#include "reserves/ui/THinweisRLDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/WindowRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

const QString THinweisRLDlg::kErklaerung = QStringLiteral(
    "Lt. einem aktuellen BGH Urteil müssen in einer Hausgeldabrechnung sowohl der Gesamtbetrag der SOLL Zuführungen lt. "
    "Wirtschaftsplan und die IST-Zuführung ausgewiesen werden. Weicht die IST- Zuführung von der SOLL-Zuführung ab, weil "
    "Eigentümer Hausgeldzahlungen schulden (und deshalb die SOLL-Rücklage nicht vollständig zugeführt werden konnte) muss "
    "das Ergebnis der Abrechnung auch den Nachzahlungsbetrag des einzelnen Eigentümers auf die Instandhaltungsrücklage "
    "beinhalten).  Damit dieser Betrag richtig ausgewiesen werden kann, muss die gebuchte Zuführung in die "
    "Instandhaltungsrücklage mit den IST-Rücklagen-Vorauszahlungen der Eigentümer übereinstimmen.");

namespace {
QString betrag(double x) { return formatFloat(QStringLiteral("#,##0.00"), x); }

QPushButton* infoKnopf(QWidget* parent, int nr, int hilfe)
{
    auto* b = new QPushButton(QStringLiteral("Info"), parent);
    b->setObjectName(QStringLiteral("InfoBtn%1").arg(nr));
    b->setProperty("hilfe", hilfe);
    QObject::connect(b, &QPushButton::clicked, parent, [hilfe] { showHelp(hilfe); });
    return b;
}
}

QString THinweisRLDlg::ersteAktion(const QString& kontoZeile, double differenz)
{
    return QStringLiteral(" Differenz dem ") + kontoZeile + (differenz >= 0 ? QStringLiteral(" zuführen") : QStringLiteral(" entnehmen"));
}

THinweisRLDlg::THinweisRLDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HinweisRLDlg"));
    setWindowTitle(QStringLiteral("Überprüfung der Instandhaltungsrücklage "));
    auto* main = new QVBoxLayout(this);

    auto* text = new QLabel(kErklaerung, this);
    text->setObjectName(QStringLiteral("ErklaerungLabel"));
    text->setWordWrap(true);
    text->setMinimumWidth(520);
    main->addWidget(text);

    auto* titel = new QLabel(QStringLiteral("Rücklagen (aktuelle Abrechnungsperiode):"), this);
    titel->setObjectName(QStringLiteral("TitelLabel"));
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    main->addWidget(titel);

    auto* g = new QGridLayout;
    auto wert = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
        return l;
    };
    m_soll = wert("SollLabel");
    m_bezahlt = wert("IstLabel");
    m_gebucht = wert("ZufLabel");
    m_differenz = wert("DiffLabel");
    m_konto = new QLabel(this);
    m_konto->setObjectName(QStringLiteral("KontoLabel"));
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Sollgestellte Rücklagen:"), this), r, 0);
    g->addWidget(m_soll, r, 1);
    g->addWidget(new QLabel(QStringLiteral("(Sollstellungen der Eigentümer)"), this), r, 2);
    g->addWidget(m_info[0] = infoKnopf(this, 1, 546), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Bezahlte Rücklagen:"), this), r, 0);
    g->addWidget(m_bezahlt, r, 1);
    g->addWidget(new QLabel(QStringLiteral("(gebuchte Sollstellungen = Zahlungeingang) "), this), r, 2);
    g->addWidget(m_info[1] = infoKnopf(this, 2, 541), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Bisher gebuchte Zuführung:"), this), r, 0);
    g->addWidget(m_gebucht, r, 1);
    g->addWidget(m_konto, r, 2);
    g->addWidget(m_info[2] = infoKnopf(this, 3, 542), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Differenz:"), this), r, 0);
    g->addWidget(m_differenz, r, 1);
    g->addWidget(m_info[3] = infoKnopf(this, 4, 543), r++, 3);
    m_zufuehren = new QRadioButton(this);
    m_zufuehren->setObjectName(QStringLiteral("RadioButton1"));
    m_umbuchen = new QRadioButton(QStringLiteral(" Differenz der Vorauszahlung pro Eigentümer umbuchen"), this);
    m_umbuchen->setObjectName(QStringLiteral("RadioButton2"));
    g->addWidget(m_zufuehren, r, 0, 1, 3);
    g->addWidget(m_info[4] = infoKnopf(this, 5, 544), r++, 3);
    g->addWidget(m_umbuchen, r, 0, 1, 3);
    g->addWidget(m_info[5] = infoKnopf(this, 6, 545), r++, 3);
    g->setColumnStretch(2, 1);
    main->addLayout(g);

    auto* leiste = new QHBoxLayout;
    leiste->addStretch();
    m_weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    m_weiter->setObjectName(QStringLiteral("WeiterBtn"));
    m_weiter->setDefault(true);
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    leiste->addWidget(m_weiter);
    leiste->addWidget(m_abbruch);
    main->addLayout(leiste);
    connect(m_weiter, &QPushButton::clicked, this, &THinweisRLDlg::WeiterBtnClick);
    connect(m_abbruch, &QPushButton::clicked, this, &THinweisRLDlg::AbbruchBtnClick);
}

void THinweisRLDlg::anzeigen(const QString& kontoText, double soll, double gebucht, double bezahlt)
{
    const QString kontoZeile = QStringLiteral("Konto ") + kontoText;
    const double differenz = Money::Round2(Money::Round2(bezahlt) - Money::Round2(gebucht));
    m_soll->setText(betrag(Money::Round2(soll)));
    m_bezahlt->setText(betrag(Money::Round2(bezahlt)));
    m_gebucht->setText(betrag(gebucht));
    m_differenz->setText(betrag(differenz));
    m_konto->setText(kontoZeile);
    m_zufuehren->setText(ersteAktion(kontoZeile, differenz));
    m_zufuehren->setChecked(true);
}

bool THinweisRLDlg::Check(const QString& kontoText, double soll, double gebucht, double bezahlt)
{
    anzeigen(kontoText, soll, gebucht, bezahlt);
    return exec() == QDialog::Accepted;
}

void THinweisRLDlg::WeiterBtnClick()
{
    if (m_zufuehren->isChecked()) {
        accept();
        return;
    }
    QVariantMap felder;
    WindowRegistry::instance().open(QStringLiteral("TRuecklUmbuchenDlg"), felder, QStringLiteral("Rücklagen umbuchen"));
}

void THinweisRLDlg::AbbruchBtnClick() { reject(); }

}
