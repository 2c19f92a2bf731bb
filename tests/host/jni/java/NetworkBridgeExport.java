package hostbridge.network;

class NetworkBridgeExport {
    static native void onNetworkStatusChanged(boolean connected);
}
