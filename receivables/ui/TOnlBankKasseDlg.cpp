#include "receivables/ui/TOnlBankKasseDlg.h"

#include "receivables/Kassenbuchung.h"
#include "receivables/OnlineBanking.h"

namespace domv {

TOnlBankKasseDlg::TOnlBankKasseDlg(OnlineBanking& ob, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_ob(ob)
    , m_dm2(dm2)
    , m_k(std::make_unique<Kassenbuchung>(ob.database()))
{
}

TOnlBankKasseDlg::~TOnlBankKasseDlg() = default;

void TOnlBankKasseDlg::vorbelegen(const QString& umsInfo, const QString& vzweck1, const QString& bankName,
                                  const QString& kstand)
{
    Q_UNUSED(umsInfo);
    Q_UNUSED(bankName);
    Q_UNUSED(kstand);
    m_vorgabeText = vzweck1.trimmed();
}

bool TOnlBankKasseDlg::Execute(bool automatisch)
{
    Q_UNUSED(automatisch);
    return false;
}

void TOnlBankKasseDlg::HausListCBoxChange() {}
bool TOnlBankKasseDlg::OKBtnClick() { return false; }
void TOnlBankKasseDlg::UpDown2Click(bool) {}
void TOnlBankKasseDlg::UpDown1Click(bool) {}
void TOnlBankKasseDlg::UpDown3Click(bool) {}
void TOnlBankKasseDlg::setKasseIndex(int) {}
void TOnlBankKasseDlg::setBuchungstext(const QString& text) { m_text = text; }
void TOnlBankKasseDlg::showEvent(QShowEvent* e) { QDialog::showEvent(e); }

}
