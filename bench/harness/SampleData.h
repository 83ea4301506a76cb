#pragma once

class Store;

/// Adds this many links of the last weeks, one a second.
void fillHistory(Store &store, int items);
