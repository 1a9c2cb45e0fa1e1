#include "settlements/ui/TFestBEdDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

enum Spalte { KNr, KName, SName, SEinh, SGesamt, KGesamt, FestbProz, Spalten };
constexpr int kHilfe = 195;

QString format(int stellen)
{
    return stellen <= 2 ? QStringLiteral("#,##0.00") : stellen == 3 ? QStringLiteral("#,##0.000") : QStringLiteral("#,##0.0000");
}

}

TFestBEdDlg::TFestBEdDlg(Database& db, TVars& vars, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_regeln(db, vars)
    , m_stellen(vars.AbrNachkommastellen)
{
    setObjectName(QStringLiteral("FestBEdDlg"));
    setWindowTitle(QStringLiteral("Festbeträge abrechnen"));
    auto* v = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    m_weiter = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonWeiter"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonAbbruch"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonHilfe"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    m_ustBerechnen = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonUstBerechnen"),
                                             QStringLiteral("Ust.% aus Buchhaltung berechnen (nur wenn mit Ust. gebucht)"));
    bar->addStretch();
    v->addLayout(bar);

    m_hinweis1 = new QLabel(QStringLiteral("Hinweis: Zum Stichtag der Abrechnung ist der Kontostand eines Kontos, das mit einem "
                                           "Festbetrag-Umlageschlüssel abgerechnet wird,"),
                            this);
    m_hinweis1->setObjectName(QStringLiteral("Label2"));
    m_hinweis2 = new QLabel(QStringLiteral("in der Regel nicht gleich dem abzurechnenden Festbetrag. Geben Sie in die Spalte \"Abrechnen\"  "
                                           "den abzurechnenden Festbetrag ein."),
                            this);
    m_hinweis2->setObjectName(QStringLiteral("Label1"));
    v->addWidget(m_hinweis1);
    v->addWidget(m_hinweis2);

    m_grid = new QTableWidget(0, Spalten, this);
    m_grid->setObjectName(QStringLiteral("cxGridFestbed"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Kontobezeichnung"), QStringLiteral("Umlageschlüssel"),
                                       QStringLiteral("Einheit"), QStringLiteral("Verbrauch"), QStringLiteral("Abrechnen"), QStringLiteral("Ust.%")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(KName, QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->addWidget(m_grid, 1);
    resize(900, 420);

    connect(m_weiter, &QPushButton::clicked, this, [this] { WeiterClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_ustBerechnen, &QPushButton::clicked, this, [this] { UstBerechnenClick(); });
}

bool TFestBEdDlg::vorbereiten(int personenArt, const QDate& abrVon, const QDate& abrBis)
{
    m_von = abrVon;
    m_bis = abrBis;
    m_zeilen = m_regeln.zeilen(personenArt, abrVon, abrBis);
    if (m_zeilen.empty())
        return false;
    m_ust = m_regeln.ustSpalteAnbieten(personenArt);
    m_grid->setColumnHidden(FestbProz, !m_ust);
    m_ustBerechnen->setVisible(m_ust);
    zeilenAnzeigen();
    return true;
}

bool TFestBEdDlg::Prepare(int personenArt, const QDate& abrVon, const QDate& abrBis)
{
    if (!vorbereiten(personenArt, abrVon, abrBis))
        return true;
    return exec() == QDialog::Accepted;
}

void TFestBEdDlg::zeilenAnzeigen()
{
    m_grid->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        const Festbetraege::Zeile& z = m_zeilen[size_t(r)];
        auto zelle = [&](int spalte, const QString& text, bool zahl, bool aenderbar) {
            auto* item = new QTableWidgetItem(text);
            if (zahl)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!aenderbar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, spalte, item);
        };
        zelle(KNr, QString::number(z.knr), true, false);
        zelle(KName, z.kname, false, false);
        zelle(SName, z.sname, false, false);
        zelle(SEinh, z.seinh, false, false);
        zelle(SGesamt, formatFloat(format(m_stellen), z.sgesamt), true, false);
        zelle(KGesamt, formatFloat(format(m_stellen), z.kgesamt), true, true);
        zelle(FestbProz, formatFloat(QStringLiteral("#,##0.00 %"), z.festbproz), true, true);
    }
    if (!m_zeilen.empty())
        m_grid->setCurrentCell(0, KGesamt);
}

bool TFestBEdDlg::zeilenLesen()
{
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        Festbetraege::Zeile& z = m_zeilen[size_t(r)];
        // A cell takes digits, thousands points, the decimal comma and a sign; a
        // text with letters is refused rather than read as 0.
        static const QRegularExpression zahl(QStringLiteral("^\\s*-?[0-9.]*(,[0-9]*)?\\s*%?\\s*$"));
        auto lesen = [](const QString& text) -> std::optional<double> {
            if (!zahl.match(text).hasMatch())
                return std::nullopt;
            QString t = text;
            t.remove(u'%');
            return parseNumberText(t.trimmed());
        };
        const auto betrag = lesen(m_grid->item(r, KGesamt)->text());
        const auto prozent = lesen(m_grid->item(r, FestbProz)->text());
        if (!betrag || !prozent) {
            m_grid->setCurrentCell(r, betrag ? FestbProz : KGesamt);
            MsgDlg(QStringLiteral("Bitte geben Sie für das Konto %1 eine gültige Zahl ein.").arg(z.knr), MsgKind::Warning);
            return false;
        }
        z.kgesamt = *betrag;
        z.festbproz = *prozent;
    }
    return true;
}

void TFestBEdDlg::UstBerechnenClick()
{
    if (!zeilenLesen())
        return;
    Fensterteile::ausfuehren(this, [this] {
        m_regeln.ustAusBuchhaltung(m_zeilen, m_von, m_bis);
        zeilenAnzeigen();
        MsgDlg(QStringLiteral("Spalte Ust.% wurde aufgrund der Buchungen im Abrechnungszeitraum lt. W-Datum vorbelegt."), MsgKind::Information);
    });
}

void TFestBEdDlg::WeiterClick()
{
    if (!zeilenLesen())
        return;
    bool ok = false;
    Fensterteile::ausfuehren(this, [this, &ok] {
        m_regeln.uebernehmen(m_zeilen);
        ok = true;
    });
    if (ok)
        accept();
}

}
