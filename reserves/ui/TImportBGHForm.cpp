#include "reserves/ui/TImportBGHForm.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNumberEdit.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QUrl>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

QString geld(double v) { return formatFloat(QStringLiteral("#,##0.00"), v); }

// Columns of both grids: three of the owner, then the amounts.
constexpr int kVzHausgeld = 4;   // after "VZ (bisher)"
constexpr int kVzRL = 5;         // "Rueckl. (1)" ...
constexpr int kUmbRL = 5;        // after "Bez. (bisher)", "Hausg.(-)"

const QStringList kMemoAktuell{QStringLiteral("Der Umbuchungsbetrag, welcher mit Minus vom Hausgeld"),
                               QStringLiteral("und auf die einzelnen Rücklagenpositionen gebucht wird,"),
                               QStringLiteral("basiert auf folgender Berechnung."),
                               QStringLiteral(" "),
                               QStringLiteral("RL * MONATE"),
                               QStringLiteral(" "),
                               QStringLiteral("RL = Betrag der Rücklagenvorauszahlung"),
                               QStringLiteral("MONATE = Anzahl der Monate seit Abrechnungszeitraumbeginn")};
const QStringList kMemoFrueher{QStringLiteral("Der Umbuchungsbetrag, welcher mit Minus vom Hausgeld"),
                               QStringLiteral("und auf die einzelnen Rücklagenpositionen gebucht wird,"),
                               QStringLiteral("basiert auf der Berechnung wie in Domvira 2009."),
                               QStringLiteral("Folgende Formel ergibt sich daraus:"),
                               QStringLiteral(" "),
                               QStringLiteral("SollRL * (Ist-HG / Soll-HG)"),
                               QStringLiteral(" "),
                               QStringLiteral("SollRL = Anteil der Rücklagen an den geplanten Zuführungen"),
                               QStringLiteral("Ist-HG = tatsächlich bezahltes Hausgeld"),
                               QStringLiteral("Soll-HG = soll gestelltes Hausgeld")};

QTableWidget* grid(QWidget* parent, const QString& name, const QStringList& spalten)
{
    auto* g = new QTableWidget(0, int(spalten.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(spalten);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setMinimumSize(900, 170);
    return g;
}

void zelle(QTableWidget* g, int r, int c, const QString& text, bool zahl)
{
    auto* i = new QTableWidgetItem(text);
    if (zahl)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(r, c, i);
}

}

TImportBGHForm::TImportBGHForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_trennung(db, *Vars, *Main_DM)
{
    setObjectName(QStringLiteral("TImportBGHForm"));
    setWindowTitle(QStringLiteral("Hausgeld-Vorauszahlungen in Hausgeld- und Rücklagen-Vorauszahlungen trennen (lt. BGH-Urteil)"));
    auto* haupt = new QVBoxLayout(this);
    m_objekt = new QLabel(this);
    m_objekt->setObjectName(QStringLiteral("lblObjekt"));
    m_zeitraum = new QLabel(this);
    m_zeitraum->setObjectName(QStringLiteral("lblZeitraum"));
    haupt->addWidget(m_objekt);
    haupt->addWidget(m_zeitraum);
    haupt->addWidget(new QLabel(QStringLiteral("Geplante Zuführungen:"), this));
    haupt->addWidget(new QLabel(QStringLiteral("Bitte eingeben / überprüfen:"), this));
    auto* felder = new QGridLayout;
    for (int n = 1; n <= 7; ++n) {
        m_rlLabel[size_t(n)] = new QLabel(this);
        m_rlLabel[size_t(n)]->setObjectName(QStringLiteral("lblRL%1").arg(n));
        m_rl[size_t(n)] = new TNumberEdit(this);
        m_rl[size_t(n)]->setObjectName(QStringLiteral("edRL%1").arg(n));
        m_rl[size_t(n)]->setDisplayFormat(QStringLiteral("#,##0.00"));
        m_rl[size_t(n)]->setFixedWidth(130);
        felder->addWidget(m_rlLabel[size_t(n)], (n - 1) / 4, ((n - 1) % 4) * 2);
        felder->addWidget(m_rl[size_t(n)], (n - 1) / 4, ((n - 1) % 4) * 2 + 1);
        connect(m_rl[size_t(n)], &QLineEdit::editingFinished, this, [this] { PositionenEinrichten(); });
    }
    felder->setColumnStretch(8, 1);
    haupt->addLayout(felder);
    haupt->addWidget(new QLabel(QStringLiteral("Ergebnis aufgrund Ihrer Eingaben:"), this));
    m_schritt1 = new QLabel(QStringLiteral("Neue Vorauszahlungen in den Stammdaten der Wohnungen ändern (nur bei Umstellung des aktuellen Jahres):"), this);
    haupt->addWidget(m_schritt1);
    QStringList vz{QStringLiteral("Haus"), QStringLiteral("Konto"), QStringLiteral("Eigentümer"), QStringLiteral("VZ (bisher)"),
                   QStringLiteral("Hausgeld")};
    QStringList umb{QStringLiteral("Haus"), QStringLiteral("Konto"), QStringLiteral("Eigentümer"), QStringLiteral("Bez. (bisher)"),
                    QStringLiteral("Hausg.(-)")};
    for (int n = 1; n <= 7; ++n) {
        vz << QStringLiteral("Rueckl. (%1)").arg(n);
        umb << QStringLiteral("Rueckl. %1 (+)").arg(n);
    }
    vz << QStringLiteral("Summe-VZ");
    m_gridVZ = grid(this, QStringLiteral("cxGridVZ"), vz);
    haupt->addWidget(m_gridVZ);
    haupt->addWidget(new QLabel(QStringLiteral("Umbuchung des bisher im aktuellen Wirtschaftsjahr geleisteten Hausgeldes in Hausgeld und Rücklagen:"), this));
    m_gridUmbuchung = grid(this, QStringLiteral("cxGridUmbuchung"), umb);
    haupt->addWidget(m_gridUmbuchung);
    auto* buchung = new QHBoxLayout;
    buchung->addWidget(new QLabel(QStringLiteral("Buchungsdatum:"), this));
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("edDatum"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    buchung->addWidget(m_datum);
    buchung->addWidget(new QLabel(QStringLiteral("Buchungstext:"), this));
    m_text = new QLineEdit(Hausgeldtrennung::kStandardText, this);
    m_text->setObjectName(QStringLiteral("edText"));
    m_text->setMaxLength(80);
    buchung->addWidget(m_text, 1);
    haupt->addLayout(buchung);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setFixedHeight(190);
    haupt->addWidget(m_memo);
    auto* unten = new QHBoxLayout;
    m_zurueck = new QPushButton(QStringLiteral("Zurück"), this);
    m_zurueck->setObjectName(QStringLiteral("btnZurueck"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cxButtonOK"));
    m_info = new QPushButton(QStringLiteral("Wichtige Informationen"), this);
    m_info->setObjectName(QStringLiteral("btnInfo"));
    unten->addWidget(m_info);
    auto* hinweise = new QLabel(QStringLiteral("<a href=\"#\">Wichtige Hinweise als PDF im Internet</a>"), this);
    hinweise->setObjectName(QStringLiteral("lblHinweise"));
    unten->addWidget(hinweise);
    unten->addStretch();
    unten->addWidget(m_zurueck);
    unten->addWidget(m_ok);
    haupt->addLayout(unten);

    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, [this] { cxButtonOKClick(); });
    connect(m_info, &QPushButton::clicked, this, [] { showHelp(514); });
    connect(hinweise, &QLabel::linkActivated, this, [] {
        const QString adresse = Hausgeldtrennung::hinweiseAdresse();
        if (adresse.isEmpty())
            MsgDlg(Hausgeldtrennung::kMsgKeineHinweisAdresse, MsgKind::Information);
        else
            QDesktopServices::openUrl(QUrl(adresse));
    });
}

std::array<double, 8> TImportBGHForm::geplant() const
{
    std::array<double, 8> g{};
    for (size_t n = 1; n <= 7; ++n) {
        m_rl[n]->ParseText();
        g[n] = m_rl[n]->Value();
    }
    return g;
}

void TImportBGHForm::Vorbereiten(int onr, int jahr, const std::array<double, 8>& geplant, bool aktuellesJahr)
{
    m_trennung.Vorbereiten(onr, jahr, aktuellesJahr, Heute);
    m_objekt->setText(QStringLiteral("Objekt: ") + TVars::ObjektText(onr, true, m_db));
    m_zeitraum->setText(QStringLiteral("Zeitraum: ") + m_trennung.von().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
                        + m_trennung.bis().toString(QStringLiteral("dd.MM.yyyy")));
    m_schritt1->setVisible(aktuellesJahr);
    m_gridVZ->setVisible(aktuellesJahr);
    m_ok->setText(aktuellesJahr ? QStringLiteral("&Ergebnis in die Stammdaten übernehmen und umbuchen")
                                : QStringLiteral("&Umbuchen (Hausgeld (-), Rücklagen)"));
    m_datum->setDate(m_trennung.bis());
    m_memo->setPlainText((aktuellesJahr ? kMemoAktuell : kMemoFrueher).join(u'\n'));
    for (size_t n = 1; n <= 7; ++n)
        m_rl[n]->setValue(geplant[n]);
    PositionenEinrichten();
}

bool TImportBGHForm::Ausfuehren(int onr, int jahr, std::array<double, 8>& geplant, int& status, bool aktuellesJahr)
{
    Vorbereiten(onr, jahr, geplant, aktuellesJahr);
    if (exec() != QDialog::Accepted)
        return false;
    geplant = this->geplant();
    status = aktuellesJahr ? 1 : 3;
    return true;
}

void TImportBGHForm::PositionenEinrichten()
{
    if (m_richtet)
        return;
    m_richtet = true;
    std::array<double, 8> g = geplant();
    m_trennung.PositionenEinrichten(g);
    const auto& pos = m_trennung.positionen();
    for (size_t n = 1; n <= 7; ++n) {
        const bool aktiv = pos[n].aktiv;
        m_rlLabel[n]->setText(pos[n].name + u':');
        m_rlLabel[n]->setVisible(aktiv);
        m_rl[n]->setVisible(aktiv);
        m_rl[n]->setValue(g[n]);
        m_gridVZ->setColumnHidden(kVzRL + int(n) - 1, !aktiv);
        m_gridUmbuchung->setColumnHidden(kUmbRL + int(n) - 1, !aktiv);
    }
    m_trennung.EigentuemerLaden();
    m_trennung.Berechnen(g);
    gridsFuellen();
    m_richtet = false;
}

void TImportBGHForm::gridsFuellen()
{
    const auto& zeilen = m_trennung.zeilen();
    m_gridVZ->setRowCount(int(zeilen.size()));
    m_gridUmbuchung->setRowCount(int(zeilen.size()) + 1);
    std::array<double, 8> summe{};
    double summeHg = 0.0, summeBez = 0.0;
    for (int r = 0; r < zeilen.size(); ++r) {
        const auto& z = zeilen[r];
        for (QTableWidget* g : {m_gridVZ, m_gridUmbuchung}) {
            zelle(g, r, 0, QString::number(z.ONR), true);
            zelle(g, r, 1, z.KNRSTR, false);
            zelle(g, r, 2, z.BEZ, false);
        }
        zelle(m_gridVZ, r, 3, geld(z.HausgeldAlt), true);
        zelle(m_gridVZ, r, kVzHausgeld, geld(z.Hausgeld), true);
        zelle(m_gridUmbuchung, r, 3, geld(z.BEZ_BISHER), true);
        zelle(m_gridUmbuchung, r, 4, geld(z.BUCH_HAUSGELD), true);
        for (size_t n = 1; n <= 7; ++n) {
            zelle(m_gridVZ, r, kVzRL + int(n) - 1, geld(z.RL[n]), true);
            zelle(m_gridUmbuchung, r, kUmbRL + int(n) - 1, geld(z.BUCH_RL[n]), true);
            summe[n] += z.BUCH_RL[n];
        }
        zelle(m_gridVZ, r, kVzRL + 7, geld(z.SummeNeu), true);
        summeHg += z.BUCH_HAUSGELD;
        summeBez += z.BEZ_BISHER;
    }
    // The footer row of the re-booking grid.
    const int f = int(zeilen.size());
    zelle(m_gridUmbuchung, f, 2, QStringLiteral("Summe"), false);
    zelle(m_gridUmbuchung, f, 3, geld(summeBez), true);
    zelle(m_gridUmbuchung, f, 4, geld(summeHg), true);
    for (size_t n = 1; n <= 7; ++n)
        zelle(m_gridUmbuchung, f, kUmbRL + int(n) - 1, geld(summe[n]), true);
    QFont fett = font();
    fett.setBold(true);
    for (int c = 0; c < m_gridUmbuchung->columnCount(); ++c)
        if (auto* i = m_gridUmbuchung->item(f, c))
            i->setFont(fett);
}

void TImportBGHForm::cxButtonOKClick()
{
    const QDate datum = m_datum->date();
    if (!datum.isValid()) {
        MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Buchungsdatum ein."), MsgKind::Warning);
        return;
    }
    // What is applied is computed from the fields as they stand now.
    PositionenEinrichten();
    try {
        m_trennung.Anwenden(datum, m_text->text().trimmed().isEmpty() ? Hausgeldtrennung::kStandardText : m_text->text().trimmed(),
                            geplant());
    } catch (const std::exception& f) {
        // Nothing was changed: the house stays unconverted and the dialog open.
        MsgDlg(QStringLiteral("Die Umstellung wurde abgebrochen, es wurde nichts geändert: ") + QString::fromUtf8(f.what()), MsgKind::Error);
        return;
    }
    MsgDlg(Hausgeldtrennung::msgAngepasst(m_trennung.onr()), MsgKind::Information);
    MsgDlg(Hausgeldtrennung::kMsgKeineObjekte, MsgKind::Information);
    accept();
}

}
