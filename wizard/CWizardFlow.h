// The wizard's page order and the rule by which each page may be passed
// without being shown, as pure functions of the option record and the
// product's two feature switches. The pages ask these; nothing else decides.
#pragma once

#include "CInstallOptions.h"

#include <vector>

enum class CWizardPageId {
    License,
    SetupType,
    SetupTypeCustom,
    SelectPath,
    CopyAndInstall,
    FileAssociation,
    Shortcuts,
    Finish,
};

// Feature switches of the product information.
constexpr int32_t kFeatureCustomSetupType = 173;
constexpr int32_t kFeatureFileAssociationPage = 176;
// From this page index on the installation has started and cannot be cancelled.
constexpr int32_t kFirstUncancellablePage = 4;

struct CWizardFeatures {
    bool customSetupType = false;     // 173
    bool fileAssociationPage = false; // 176
};

std::vector<CWizardPageId> GetWizardPageOrder(const CWizardFeatures& features);

// Whether the page may be passed without showing it. The setup type page
// sets Express on an upgrade run, as the unattended rule requires.
// runProgramChosen: the finish page's choice to run the installed program.
bool CanAutoAdvancePage(CWizardPageId page, CInstallOptions& options, const CWizardFeatures& features,
                        bool runProgramChosen);

// What Next on a shown setup type page stores; expressSelected is the radio choice.
void ApplySetupTypeChoice(CInstallOptions& options, bool autoAdvance, bool expressSelected);
// What Next on a shown custom setup type page stores.
void ApplyCustomSetupTypeChoice(CInstallOptions& options, bool autoAdvance, bool portableSelected);
