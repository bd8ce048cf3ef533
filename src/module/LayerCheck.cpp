// Deliberately empty: the layer checks link one layer's whole archive with only the layers
// beneath it, so an upward call surfaces as an undefined symbol.
