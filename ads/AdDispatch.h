#pragma once

#include <string>

class BrivoAdServiceX;

enum class AdStep { InterstitialInit, InterstitialShow, BannerInit, BannerShow, BannerHide };

// Runs one step for one network: writes the step's log line (when the network has one for it) and
// calls that network's operation. Networks without the step, and unknown ids, do nothing.
void dispatchAdStep(BrivoAdServiceX& service, AdStep step, int networkId,
                    const std::string& placement);
