#pragma once

class ClusterDbConfig;

// The phoneme import of the geocoding stage: gives the stored name strings their phonetic
// transcriptions from the supplier's phoneme files. One class per supplier family; the stage makes
// one for a single ImportPhonemes call.
class PhonemHandlerFI {
public:
    PhonemHandlerFI() = default;
    virtual ~PhonemHandlerFI();
    PhonemHandlerFI(const PhonemHandlerFI&) = delete;
    PhonemHandlerFI& operator=(const PhonemHandlerFI&) = delete;

    // The base imports nothing.
    virtual void ImportPhonemes();

    // Not owned: the run's configuration, which lists the phoneme files per country.
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    ClusterDbConfig* GetConfig() const { return m_config; }

private:
    ClusterDbConfig* m_config = nullptr;
};
