// A low folder.
#pragma once
