#include "receivables/ui/TRueckLastDlg.h"

#include "receivables/Ruecklastschrift.h"

namespace domv {

TRueckLastDlg::TRueckLastDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_r(std::make_unique<Ruecklastschrift>(db))
{
    setWindowTitle(QStringLiteral("Rücklastschrift verbuchen und erneut sollstellen"));
}

TRueckLastDlg::~TRueckLastDlg() = default;

void TRueckLastDlg::setzen(const Ruecklastschriftwerte& w) { m_w = w; }

bool TRueckLastDlg::Execute() { return false; }

bool TRueckLastDlg::ruecklastschriftErfassen(Ruecklastschriftwerte& w)
{
    setzen(w);
    const bool ok = Execute();
    w = m_w;
    return ok;
}

bool TRueckLastDlg::GebuehrenkontoLaden() { return false; }
void TRueckLastDlg::BESButtonClick() {}
void TRueckLastDlg::BetragBitBtnClick() {}
void TRueckLastDlg::CheckBox1Click() {}
void TRueckLastDlg::GNCheckBoxClick() {}
void TRueckLastDlg::SummeAnzeigen() {}
bool TRueckLastDlg::OKBtnClick() { return false; }
void TRueckLastDlg::showEvent(QShowEvent* e) { QDialog::showEvent(e); }

}
