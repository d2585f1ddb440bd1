#pragma once
// The demo user's account typed into the configuration wizard, finished, as
// a person at a first start would.
#include <gtest/gtest.h>

#include "UI/Wizards/ConfigWizardDialog.h"
#include "UI/Wizards/NetworkInfoPage.h"
#include "UI/Wizards/UserInfoPage.h"
#include "UI/Wizards/WizardPage.h"

namespace VRQTest {

inline void finishTheWizardWithTheDemoAccount(VRQ::UI::ConfigWizardDialog& wizard) {
  const auto click = [](CWnd& button) { ::SendMessageW(button.m_hWnd, BM_CLICK, 0, 0); };
  click(wizard.nextButton_);
  auto* user = dynamic_cast<VRQ::UI::UserInfoPage*>(wizard.pages()[1]);
  ASSERT_NE(nullptr, user);
  user->userNameEdit_.SetWindowText(L"demo");
  click(wizard.nextButton_);
  auto* network = dynamic_cast<VRQ::UI::NetworkInfoPage*>(wizard.pages()[2]);
  ASSERT_NE(nullptr, network);
  network->proxyEdit_.SetWindowText(L"sip.demo.quenby.test");
  network->domainEdit_.SetWindowText(L"demo.quenby.test");
  for (size_t i = 0; i < wizard.pages().size(); ++i) click(wizard.nextButton_);
  click(wizard.finishButton_);
}

}  // namespace VRQTest
