#pragma once

class AppConfig;

// The terrain model stage: imports the terrain model into the open cluster database.
class DTMHandlerFI {
public:
    DTMHandlerFI() = default;
    virtual ~DTMHandlerFI() { }
    void Import(AppConfig& job);
};
